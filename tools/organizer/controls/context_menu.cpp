#include "controls/context_menu.h"
#include "texts/ui_text.h"

#include <commctrl.h>

#include <string>

#include "controls/list_view.h"
#include "window/resource_ids.h"

namespace {
// Owns the loaded menu.
struct LoadedMenu {
    HMENU menu = LoadUiMenu(IDR_CONTEXT_MENU);
    ~LoadedMenu()
    {
        if (menu) DestroyMenu(menu);
    }
};
}  // namespace

ContextChoice ShowContextMenu(HWND owner, HWND view, POINT screen, EntryKey key)
{
    bool fromKeyboard = screen.x == -1 && screen.y == -1;
    if (fromKeyboard) {
        int row = SelectedRow(view);
        RECT place = {};
        if (row < 0 || !ListView_GetItemRect(view, row, &place, LVIR_LABEL)) GetClientRect(view, &place);
        screen = {place.left + 8, place.bottom};
        ClientToScreen(view, &screen);
    } else {
        int column = ColumnAt(view, screen);
        if (column >= 0 && KeyOfColumn(column) != EntryKey::number) key = KeyOfColumn(column);
    }
    ContextChoice choice;
    choice.column = key == EntryKey::number ? EntryKey::name : key;
    LoadedMenu loaded;
    HMENU menu = loaded.menu ? GetSubMenu(loaded.menu, 0) : nullptr;
    if (!menu) return choice;
    std::wstring sort = Text(IDS_SORT_BY_COLUMN, {ColumnTitle(choice.column)});
    ModifyMenuW(menu, IDM_SORT_BY_COLUMN, MF_BYCOMMAND | MF_STRING, IDM_SORT_BY_COLUMN, sort.c_str());
    // The command comes back here, with the column it was opened for still at hand.
    choice.command = static_cast<int>(TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                                     screen.x, screen.y, 0, owner, nullptr));
    return choice;
}
