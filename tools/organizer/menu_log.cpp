/*
 * Appends a line "id|1 or 0 for enabled|text" per menu item to the file that an environment
 * variable names, and does nothing when it is unset.
 */
#include "menu_log.h"

#include <string>

#include "core/utf8.h"

void LogMenuItems(HMENU menu)
{
    wchar_t path[MAX_PATH] = L"";
    DWORD length = GetEnvironmentVariableW(L"FAVOORGANIZER_MENU_LOG", path, MAX_PATH);
    // A length of MAX_PATH or more means the path did not fit in the buffer.
    if (length == 0 || length >= MAX_PATH) return;
    std::string lines;
    for (int index = 0, count = GetMenuItemCount(menu); index < count; ++index) {
        UINT id = GetMenuItemID(menu, index);
        wchar_t text[256] = L"";
        // GetMenuItemID gives -1 for an item that opens a submenu; separators have no text.
        if (id == static_cast<UINT>(-1) || !GetMenuStringW(menu, index, text, 256, MF_BYPOSITION)) continue;
        bool enabled = !(GetMenuState(menu, index, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED));
        lines += std::to_string(id) + "|" + (enabled ? "1" : "0") + "|" + Utf8FromWide(text) + "\n";
    }
    HANDLE out = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(out, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
    CloseHandle(out);
}
