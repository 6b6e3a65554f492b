/*
 * Chooses between two comdlg32 functions found by name at run time and runs the chosen one on the
 * caller's structure, which carries both the request and the answer.
 */
#include "dialogs/file_dialog.h"
#include "texts/ui_text.h"

#include "core/system_function.h"

BOOL ShowFileDialog(OPENFILENAMEW& dialog, bool save)
{
    using FileDialog = BOOL(WINAPI*)(LPOPENFILENAMEW);
    // Static, so the lookup happens once per process, and a failed one is remembered too.
    static const auto open = SystemFunction<FileDialog>(L"comdlg32.dll", "GetOpenFileNameW");
    static const auto saveAs = SystemFunction<FileDialog>(L"comdlg32.dll", "GetSaveFileNameW");
    FileDialog show = save ? saveAs : open;
    if (!show) {
        MessageBoxW(dialog.hwndOwner,
                    Text(IDS_NO_COMDLG).c_str(), Text(IDS_TITLE).c_str(), MB_OK | MB_ICONERROR);
        return FALSE;
    }
    return show(&dialog);
}
