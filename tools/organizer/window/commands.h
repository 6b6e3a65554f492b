// The window's commands, one function each, as the menus, the keys, the rows' menu and the
// mouse give them (organizer_window.cpp routes them here). Each acts on the shown list.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "core/entry_order.h"
#include "edits/seen_entry.h"
#include "window/organizer.h"

// entry_commands.cpp: the edits of the selected entries and of the list, each one edit.
void AddEntry(Organizer& organizer);
void EditEntry(Organizer& organizer);
// The Edit dialog again, after another program changed its entry of `list` meanwhile: with
// what the user typed over the entry as it is now.
void EditAgain(Organizer& organizer, int list, const EntryChangedSince& changed);
void RenameEntry(Organizer& organizer);  // F2: the name edited in place
void FinishRename(Organizer& organizer, const NMLVDISPINFOW* info);
// `what` words the edit ("remove %1 (cut)", %1 the entries, %2 `otherList`); `done`, when not
// 0, says in the status bar what was done ("Cut %1 to the clipboard. ").
void RemoveSelection(Organizer& organizer, UINT what = IDS_WHAT_REMOVE, UINT done = 0,
                     const std::wstring& otherList = L"");
void ShiftSelection(Organizer& organizer, int by);  // Alt+Up (-1), Alt+Down (1)
void MoveSelectionTo(Organizer& organizer, int to);  // dragged to list row `to`
// Ctrl+D: appended to the other list; with `move` then removed from this one (two edits).
void CopySelectionToOtherList(Organizer& organizer, bool move = false);
void CopySelection(Organizer& organizer);
void CutSelection(Organizer& organizer);
void Paste(Organizer& organizer);
void SortListBy(Organizer& organizer, EntryKey key);

// view_commands.cpp: what the view shows, changing nothing in the list.
void SortViewBy(Organizer& organizer, EntryKey key);  // a click on a column's header
void GoToNextRow(Organizer& organizer, int by);       // F3 (1), Shift+F3 (-1)
void OpenFilter(Organizer& organizer);
void OnFilterChanged(Organizer& organizer);
void CloseFilter(Organizer& organizer);
// Ctrl+Shift+F: the entries of both lists that hold a text; the one chosen shown selected.
void FindInBothLists(Organizer& organizer);
void OpenSelected(Organizer& organizer, int how);  // IDM_OPEN, IDM_OPEN_URL or IDM_OPEN_PATH
void BeginDrag(Organizer& organizer, Page& page, int row);
void OnDragMouse(Organizer& organizer, UINT message, POINT client);  // WM_MOUSEMOVE, WM_LBUTTONUP
void ShowRowsMenu(Organizer& organizer, POINT screen);  // the rows' own menu

// list_commands.cpp: the list as a whole, its files and its repair.
void Import(Organizer& organizer, bool replace);
void Export(Organizer& organizer);
void ShowCheckDetails(Organizer& organizer);
void Repair(Organizer& organizer);

// menu_state.cpp: a menu about to open, its items named and enabled for the selection.
void ShowMenuState(Organizer& organizer, HMENU menu);

// organizer_window.cpp: a command of the menus, the keys or the rows' menu.
void RunCommand(Organizer& organizer, int id);
