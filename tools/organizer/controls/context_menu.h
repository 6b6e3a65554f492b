// The menu of a list's rows: on a right click, Shift+F10 and the Apps key. Its items are
// enabled by the window's WM_INITMENUPOPUP, as the menu bar's are.
#pragma once
#include <windows.h>

#include "core/entry_order.h"

struct ContextChoice {
    int command = 0;  // the item chosen; 0 when the menu was closed without a choice
    // The column that "Sort the list by this column" (IDM_SORT_BY_COLUMN) stands for.
    EntryKey column = EntryKey::name;
};

// `screen` is where the mouse was clicked, or (-1, -1) from the keyboard: the menu then opens
// at the focused row. "Sort the list by this column" names the column clicked, else `key`.
// Returns once the menu is closed.
ContextChoice ShowContextMenu(HWND owner, HWND view, POINT screen, EntryKey key);
