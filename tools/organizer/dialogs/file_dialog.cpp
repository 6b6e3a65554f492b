#include "dialogs/file_dialog.h"

#include "core/system_function.h"

BOOL ShowFileDialog(OPENFILENAMEW& dialog, bool save)
{
    using FileDialog = BOOL(WINAPI*)(LPOPENFILENAMEW);
    static const auto open = SystemFunction<FileDialog>(L"comdlg32.dll", "GetOpenFileNameW");
    static const auto saveAs = SystemFunction<FileDialog>(L"comdlg32.dll", "GetSaveFileNameW");
    FileDialog show = save ? saveAs : open;
    if (!show) {
        MessageBoxW(dialog.hwndOwner,
                    L"The file dialog could not be opened: Windows' comdlg32.dll could not be loaded. Nothing was "
                    L"imported or exported.",
                    L"Favorites Organizer", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    return show(&dialog);
}
