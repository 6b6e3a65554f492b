#include "dialogs/help_window.h"

#include "core/failure.h"
#include "core/module_version.h"
#include "core/quentil_library.h"
#include "core/utf8.h"
#include "texts/ui_text.h"
#include "window/resource_ids.h"

namespace {
// The help's text, in parts: a resource string is best kept short for translators' tools.
std::wstring HelpText()
{
    std::wstring text;
    for (UINT id = IDS_HELP_1; id <= IDS_HELP_5; ++id) text += Text(id);
    return text;
}

INT_PTR CALLBACK HelpProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: {
        HWND text = GetDlgItem(dialog, IDC_HELP_TEXT);
        SetWindowTextW(text, HelpText().c_str());
        // The keys' column, as wide as the language's longest key needs (in dialog units).
        int stops[1] = {_wtoi(Text(IDS_HELP_TAB_STOP).c_str())};
        if (stops[0] <= 0) stops[0] = 90;
        SendMessageW(text, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops));
        SetFocus(GetDlgItem(dialog, IDOK));
        return FALSE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 0);
        return TRUE;
    default: return FALSE;
    }
}

// "Favorites Organizer 1.0.0, 32-bit (x86)" and its path: the two builds may run side by side,
// and each loads the Quentil.dll of its own build.
std::wstring VersionLine(const wchar_t* name, HMODULE module)
{
    if (!module) return Text(IDS_NOT_LOADED, {name});
    std::wstring path = ModulePath(module);
    return Text(IDS_VERSION_LINE, {name, WideFromUtf8(FileVersion(path)),
                                   Text(sizeof(void*) == 8 ? IDS_BUILD_X64 : IDS_BUILD_X86), path});
}
}  // namespace

void ShowHelp(HWND owner)
{
    UiDialogBox(IDD_HELP, owner, HelpProc, 0);
}

std::wstring AboutText()
{
    try {
        Quentil();  // loaded on the first edit; here to name it
    } catch (const CoreFailure&) {
    }
    return VersionLine(Text(IDS_TITLE).c_str(), GetModuleHandleW(nullptr)) + L"\n" +
           VersionLine(L"Quentil.dll", GetModuleHandleW(L"Quentil.dll")) + L"\n\n" + Text(IDS_ABOUT_TEXT);
}

void ShowAbout(HWND owner)
{
    MessageBoxW(owner, AboutText().c_str(), Text(IDS_ABOUT_TITLE).c_str(), MB_OK | MB_ICONINFORMATION);
}
