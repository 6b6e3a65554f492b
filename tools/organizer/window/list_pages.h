// Showing the two lists: each page's rows through the filter and the view's order, the tabs'
// counts, the check bar, the status bar, the layout of the controls, and the reading of a list
// again after a change (its own or another program's).
#pragma once
#include <windows.h>

#include <vector>

#include "window/organizer.h"

// Posted by the change listener after each change below the lists' key.
inline constexpr UINT kListsChanged = WM_APP + 1;
// Posted when the window is shown: the status bar looks at the lock once it can be seen.
inline constexpr UINT kLookAgain = WM_APP + 2;

// The status bar: the shown list's entry count, then the last edit's note, the edits waiting
// and the state of the lock.
void SetStatus(Organizer& organizer);
// The controls placed in the window's client area.
void Layout(Organizer& organizer);
// Brings the page at `index` (0: main, 1: other) to the front, with the keyboard in its list.
void ShowPage(Organizer& organizer, int index);
// Shows the page's entries through the filter and in the view's order, keeping the selection
// on the entries it was on.
void ShowRows(Organizer& organizer, Page& page);
// Selects the rows of the list's entries at `first` and `more`, those the filter shows.
void SelectPositions(Page& page, int first, const std::vector<int>& more);
// Reads again the lists that changed (with `force`, both) and shows them; true when a list
// shown before was no longer as shown.
bool Refresh(Organizer& organizer, bool force = false);
// The listener's message: another program (or this one) changed a list.
void OnListsChanged(Organizer& organizer);
// The lock timer's tick: a change shown once the lock is free, the waiting edits tried, the
// status bar's look at the lock.
void OnLockTimer(Organizer& organizer);
// The lock timer runs only while an edit or another program's change waits for the lock and
// the window is shown and not minimised; otherwise it is stopped.
void PaceLockTimer(Organizer& organizer);
void StopLockTimer(Organizer& organizer);
// The fonts made for the window's resolution and given to its controls.
void CreateFonts(Organizer& organizer);
