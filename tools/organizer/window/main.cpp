// FavoOrganizer: a window to see and edit the two favorites lists that Quentil.dll keeps,
// built on the same core as favo.
#include <windows.h>

#include "texts/ui_text.h"
#include <commctrl.h>

#include "dialogs/dialog_centring.h"
#include "window/organizer_window.h"
#include "system/window_placement.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show)
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    HWND window = CreateOrganizerWindow();
    if (!window) {
        MessageBoxW(nullptr, Text(IDS_NOT_CREATED).c_str(), Text(IDS_TITLE).c_str(), MB_ICONERROR);
        return 1;
    }
    ShowWindow(window, RestoreWindowPlacement(window, show));
    UpdateWindow(window);
    // Only once the window is shown: the hook centres a box on a visible owner alone, and before
    // then it would be called for each control made and each focus given, at two or three calls
    // to wineserver each under Wine.
    DialogCentring centring;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (TranslateOrganizerMessage(window, message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
