// Renaming a row's Name in place, by F2 or by a slow second click, as Windows' list views do:
// a click (without Ctrl or Shift) on the Name of the row that was already the one row selected
// begins the rename once the double-click time has passed, unless a click, a double click, a
// key or the focus leaving comes first, or the row is no longer the one selected then.
// The ListView's own delayed rename is not used, and its view is made without LVS_EDITLABELS,
// which it is given for the one call that begins a rename: Wine's begins also after a click on
// one of several selected rows and after a Ctrl+click on another row meanwhile, and then
// narrows the selection to the first row and takes the keys to its box.
#pragma once
#include <windows.h>

// What a view keeps for its slow clicks.
struct SlowClick {
    int pressed = -1;  // the one selected row, clicked on its Name while the button is down
    int due = -1;      // the row whose rename begins when the timer fires; -1 for none
};

// Watches `view`'s clicks for slow second ones, which `click` keeps for the view's time.
void WatchSlowClicks(HWND view, SlowClick& click);
// Begins the rename in place of `row`'s Name; the box, or nullptr.
HWND EditNameInPlace(HWND view, int row);
