// For the tests: a menu's items as they are shown when it opens, appended to the file that
// FAVOORGANIZER_MENU_LOG names, one line each, "id|1|text" (1 when enabled, else 0). Windows
// gives no other process the texts of a program's menus (Wine gives it none at all), and
// the items' texts change with what they would do. Nothing is written when it is not set.
#pragma once
#include <windows.h>

void LogMenuItems(HMENU menu);
