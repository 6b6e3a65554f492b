#include "system/menu_log.h"

#include <string>

#include "core/utf8.h"
#include "system/test_log.h"

void LogMenuItems(HMENU menu)
{
    std::wstring log = TestLogPath(L"FAVOORGANIZER_MENU_LOG");
    if (log.empty()) return;
    std::string lines;
    for (int index = 0, count = GetMenuItemCount(menu); index < count; ++index) {
        UINT id = GetMenuItemID(menu, index);
        wchar_t text[256] = L"";
        if (id == static_cast<UINT>(-1) || !GetMenuStringW(menu, index, text, 256, MF_BYPOSITION)) continue;
        bool enabled = !(GetMenuState(menu, index, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED));
        lines += std::to_string(id) + "|" + (enabled ? "1" : "0") + "|" + Utf8FromWide(text) + "\n";
    }
    AppendToTestLog(log, lines);  // a test that misses its lines says so itself
}
