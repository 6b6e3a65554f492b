#include "dialogs/help_window.h"

#include "core/failure.h"
#include "core/module_version.h"
#include "core/quentil_library.h"
#include "core/utf8.h"
#include "window/resource_ids.h"

namespace {
constexpr wchar_t kHelpText[] =
    L"Each tab shows one of the two favorites lists, one row per entry.\r\n"
    L"\r\n"
    L"\"(no text)\", grey and slanted, is a text the entry does not have at all. That is not the same as "
    L"an empty text, which shows as an empty cell. In the entry dialog, a cleared box beside a field "
    L"means no text, and disables the field; a checked box with nothing typed is an empty text.\r\n"
    L"\r\n"
    L"Keys\r\n"
    L"  Ctrl+N\tadd an entry\r\n"
    L"  Enter\tedit the entry\r\n"
    L"  F2\trename it in place\r\n"
    L"  Delete\tremove the selected entries\r\n"
    L"  Ctrl+Z, Ctrl+Y\tundo the last edit, redo it\r\n"
    L"  Alt+Up, Alt+Down\tmove the selected entries\r\n"
    L"  Ctrl+D\tcopy them to the end of the other list\r\n"
    L"  Ctrl+Shift+D\tmove them to the end of the other list\r\n"
    L"  Ctrl+C, Ctrl+X, Ctrl+V\tcopy, cut, paste entries (text, and favo's JSON)\r\n"
    L"  Ctrl+A\tselect every entry; Shift and Ctrl with a click select more\r\n"
    L"  Ctrl+F\tfilter the rows by any text; Esc clears the filter\r\n"
    L"  F3, Shift+F3\tthe next, the previous row the filter shows\r\n"
    L"  Ctrl+Enter\topen the URL in the browser, or the Path in Explorer\r\n"
    L"  Shift+F10, Apps key\tthe menu of the selected entries (as a right click)\r\n"
    L"  Ctrl+O, Ctrl+S\timport a JSON file (appended), export the list\r\n"
    L"  Ctrl+1, Ctrl+2, Ctrl+Tab\tthe main list, the other list, the other one\r\n"
    L"  F5\tread the lists again\r\n"
    L"\r\n"
    L"Mouse\r\n"
    L"  A click on a column's header sorts the view (the list keeps its order); \"Sort the list by\" in "
    L"the menus writes that order into the list.\r\n"
    L"  Drag rows to move them: a line shows where they will land, and Esc stops the drag. Drop them on "
    L"the other tab to copy them there, with Shift to move them.\r\n"
    L"\r\n"
    L"Every edit keeps a backup of the list as it was, which Ctrl+Z puts back.";

INT_PTR CALLBACK HelpProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: {
        HWND text = GetDlgItem(dialog, IDC_HELP_TEXT);
        SetWindowTextW(text, kHelpText);
        int stops[1] = {100};  // past the longest keys, "Ctrl+1, Ctrl+2, Ctrl+Tab"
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
    if (!module) return std::wstring(name) + L" is not loaded";
    std::wstring path = ModulePath(module);
    const wchar_t* build = sizeof(void*) == 8 ? L", 64-bit (x64)" : L", 32-bit (x86)";
    return std::wstring(name) + L" " + WideFromUtf8(FileVersion(path)) + build + L"\n(" + path + L")";
}
}  // namespace

void ShowHelp(HWND owner)
{
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_HELP), owner, HelpProc, 0);
}

std::wstring AboutText()
{
    try {
        Quentil();  // loaded on the first edit; here to name it
    } catch (const CoreFailure&) {
    }
    return VersionLine(L"Favorites Organizer", GetModuleHandleW(nullptr)) + L"\n" +
           VersionLine(L"Quentil.dll", GetModuleHandleW(L"Quentil.dll")) +
           // Lines of their own, short enough that the box never breaks one, as it would in "Ctrl+Z".
           L"\n\nSee and edit the two favorites lists of Quentil.dll.\nEvery edit keeps a backup of the list as it "
           L"was:\nCtrl+Z puts it back.";
}

void ShowAbout(HWND owner)
{
    MessageBoxW(owner, AboutText().c_str(), L"About Favorites Organizer", MB_OK | MB_ICONINFORMATION);
}
