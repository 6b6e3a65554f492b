// The menu of a list's rows: on a right click, Shift+F10 and the Apps key. Its commands go to
// the window as the menu bar's do, and are enabled by the same WM_INITMENUPOPUP.
#pragma once
#include <windows.h>

#include "core/entry_order.h"

// `screen` is where the mouse was clicked, or (-1, -1) from the keyboard: the menu then opens
// at the focused row. "Sort the list by this column" names the column clicked, else `key`.
void ShowContextMenu(HWND owner, HWND view, POINT screen, EntryKey key);

// The column that the menu's last "Sort the list by this column" stands for.
EntryKey ContextMenuColumn();
