// The window's state, in one record: its controls, the two lists' pages, the edit session
// (history and the edits waiting for the lock), the drag, the filter and the columns. It is
// made with the window (CreateOrganizerWindow), kept at the window's GWLP_USERDATA from
// WM_NCCREATE, and goes with it at WM_NCDESTROY; every handler is given it by reference.
#pragma once
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/filter_bar.h"
#include "controls/label_edit.h"
#include "controls/list_columns.h"
#include "controls/list_view.h"
#include "controls/row_drag.h"
#include "core/edit_history.h"
#include "core/entry.h"
#include "core/list_findings.h"
#include "core/list_registry.h"
#include "edits/waiting_edits.h"
#include "system/change_listener.h"
#include "system/lists_read_ahead.h"
#include "window/alt_shortcut.h"
#include "window/shown_rows.h"


// One list as the window shows it: what was read of it, and its view.
struct Page {
    explicit Page(int listNumber) : list(listNumber) {}
    int list;
    HWND view = nullptr;
    ListViewData viewData;  // the view's own: its empty line, its hover text
    std::vector<FavoEntry> entries;
    size_t unreadable = 0;
    std::vector<Finding> findings;
    ViewOrder order;   // of the rows: the list's, or a column's
    ShownRows shown;   // what the rows show
    // The list key as last shown: a refresh reads again only a list whose key changed, and
    // the entries of a clean one come from its key.
    std::optional<StoredKey> stored;
    bool read = false;
};

struct Organizer {
    Organizer();
    Organizer(const Organizer&) = delete;
    Organizer& operator=(const Organizer&) = delete;
    ~Organizer();

    HWND window = nullptr;
    HWND tabs = nullptr;
    HWND status = nullptr;
    HWND findings = nullptr;
    HWND repair = nullptr;
    HWND details = nullptr;
    HACCEL keys = nullptr;
    HFONT font = nullptr;
    HFONT italic = nullptr;
    UINT dpi = 96;
    Page pages[2];
    int current = 0;
    std::unique_ptr<ChangeListener> listener;
    // The lists' keys being read while the window is made, until its first Refresh takes them.
    // After the listener, so that it goes first: its reads wait for the listener's watch.
    std::unique_ptr<ListsReadAhead> readAhead;
    EditHistory history;
    // Edits refused because the lock was held, done in turn when it is free.
    WaitingEdits waiting;
    // True while the waiting edits are being done: a message box of one runs the timer again.
    bool doingWaitingEdits = false;
    // What the status bar says of the last edit until the next: edits dropped, changes kept.
    std::wstring note;
    // A change of another program that waits for the end of its hold of the lock.
    bool refreshDue = false;
    DWORD refreshDueSince = 0;
    UINT timerMs = 0;
    // Dragging rows to move them, or onto the other list's tab.
    RowDrag drag;
    FilterBar filter;
    ListColumns columns;
    // A name edited in place (F2): how its box was left.
    LabelEditEnd labelEdit;
    AltShortcutRelease altRelease;
};

// The record of the organizer's window; nullptr for another window, or before WM_NCCREATE
// and after WM_NCDESTROY.
Organizer* OrganizerOf(HWND window);

inline Page& CurrentPage(Organizer& organizer)
{
    return organizer.pages[organizer.current];
}

inline Page& OtherPage(Organizer& organizer)
{
    return organizer.pages[1 - organizer.current];
}

// A message box over the window.
void Tell(const Organizer& organizer, const std::wstring& text, UINT icon = MB_ICONINFORMATION);
