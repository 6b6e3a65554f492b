#include "organizer_window.h"

#include <commctrl.h>
#include <commdlg.h>
#include <windowsx.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <new>
#include <string>
#include <vector>

#include "action_words.h"
#include "alt_shortcut.h"
#include "change_listener.h"
#include "context_menu.h"
#include "core/edit_history.h"
#include "core/change_count.h"
#include "core/edit_reversal.h"
#include "entry_clipboard.h"
#include "entry_opener.h"
#include "file_dialog.h"
#include "filter_bar.h"
#include "help_window.h"
#include "history_words.h"
#include "selection_changes.h"
#include "shown_rows.h"
#include "core/failure.h"
#include "core/list_edit.h"
#include "core/favorites.h"
#include "core/list_edit.h"
#include "core/list_findings.h"
#include "core/list_registry.h"
#include "core/utf8.h"
#include "dpi.h"
#include "entry_changes.h"
#include "entry_dialog.h"
#include "empty_list_text.h"
#include "entry_rules.h"
#include "label_edit.h"
#include "list_columns.h"
#include "list_edits.h"
#include "list_repair_words.h"
#include "list_view.h"
#include "lists_read_ahead.h"
#include "menu_log.h"
#include "resource_ids.h"
#include "row_drag.h"
#include "status_text.h"
#include "texts_not_stored.h"
#include "waiting_edits.h"
#include "window_placement.h"

#include "Quentil.h"

namespace {
constexpr wchar_t kTitle[] = L"Favorites Organizer";
constexpr UINT kListsChanged = WM_APP + 1;
// The lock cannot be waited on (it is the existence of a named object), so its state is
// looked at on a timer: for the status bar, for an edit waiting for it, and to show another
// program's change once its hold of the lock is over. Often while something waits for the
// lock; while nothing does, only for the status bar, and seldom.
constexpr UINT_PTR kLockTimer = IDT_LOCK_PROBE;
constexpr UINT kWaitingTimerMs = 200;
constexpr UINT kIdleTimerMs = 1000;
// A change seen while another program holds the lock is shown when the lock is free, or
// after this long at the latest.
constexpr DWORD kLongestDeferMs = 500;
// The status bar's first part, with the entry count, at 96 DPI; a longer count widens it.
constexpr int kCountPartWidth = 170;

struct Page {
    int list;
    HWND view = nullptr;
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
    Page pages[2] = {Page{FAVO_LIST_MAIN, nullptr, {}, 0, {}, {}, {}, {}, false},
                     Page{FAVO_LIST_OTHER, nullptr, {}, 0, {}, {}, {}, {}, false}};
    int current = 0;
    std::unique_ptr<ChangeListener> listener;
    // The lists' keys being read while the window is made, until its first Refresh takes them.
    std::unique_ptr<ListsReadAhead> readAhead;
    EditHistory history;
    // Edits refused because the lock was held, done in turn when it is free.
    WaitingEdits waiting;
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
};

Organizer g;

Page& CurrentPage()
{
    return g.pages[g.current];
}

Page& OtherPage()
{
    return g.pages[1 - g.current];
}

void Tell(const std::wstring& text, UINT icon = MB_ICONINFORMATION)
{
    MessageBoxW(g.window, text.c_str(), kTitle, MB_OK | icon);
}

void PaceLockTimer()
{
    UINT wanted = g.refreshDue || !g.waiting.empty() ? kWaitingTimerMs : kIdleTimerMs;
    if (wanted == g.timerMs) return;
    g.timerMs = wanted;
    SetTimer(g.window, kLockTimer, wanted, nullptr);
}

void SetStatus()
{
    const Page& page = CurrentPage();
    SetFirstStatusPart(g.status, EntryCountText(page.entries.size(), page.unreadable) +
                                     (ListIsFull(page.entries.size()) ? L": full" : L""),
                       Scaled(kCountPartWidth, g.dpi));
    SetStatusPart(g.status, 1, g.note + g.waiting.StatusText() + LockStateText());
    PaceLockTimer();
}

void Layout()
{
    RECT client;
    GetClientRect(g.window, &client);
    SendMessageW(g.status, WM_SIZE, 0, 0);
    RECT statusRect;
    GetWindowRect(g.status, &statusRect);
    int statusHeight = statusRect.bottom - statusRect.top;
    FitFirstStatusPart(g.status, Scaled(kCountPartWidth, g.dpi));

    int margin = Scaled(4, g.dpi);
    RECT area = {margin, margin, client.right - margin, client.bottom - statusHeight - margin};
    // The tab control is only its row of tabs, with the list below it rather than in its pane:
    // the first paint of a pane that size, under Wine's theme, took a sixth of the window's start.
    RECT display = area;
    TabCtrl_AdjustRect(g.tabs, FALSE, &display);  // where the pane's inside would begin
    int strip = std::max<int>(display.top - area.top, 0);
    MoveWindow(g.tabs, area.left, area.top, area.right - area.left, strip, TRUE);
    display = {area.left, area.top + strip, area.right, area.bottom};

    bool barShown = !CurrentPage().findings.empty();
    ShowWindow(g.findings, barShown ? SW_SHOW : SW_HIDE);
    ShowWindow(g.repair, barShown ? SW_SHOW : SW_HIDE);
    ShowWindow(g.details, barShown ? SW_SHOW : SW_HIDE);
    if (barShown) {
        int barHeight = Scaled(28, g.dpi), buttonWidth = Scaled(90, g.dpi);
        int buttons = 2 * buttonWidth + margin;
        MoveWindow(g.findings, display.left, display.top, display.right - display.left - buttons - margin, barHeight,
                   TRUE);
        for (HWND button : {g.details, g.repair}) {
            MoveWindow(button, display.right - buttons, display.top + Scaled(2, g.dpi), buttonWidth,
                       barHeight - Scaled(4, g.dpi), TRUE);
            buttons -= buttonWidth + margin;
        }
        display.top += barHeight + margin;
    }
    display.top += g.filter.Place(display, g.dpi);
    for (Page& page : g.pages) {
        MoveWindow(page.view, display.left, display.top, display.right - display.left, display.bottom - display.top,
                   TRUE);
        g.columns.Fit(page.view);
    }
}

std::wstring FindingsText(const Page& page)
{
    return CheckBarText(page.findings);
}

void ShowPage(int index)
{
    // Rows dragged from one list are never dropped as if they were the other's.
    if (g.drag.Active()) ReleaseCapture();
    g.current = index;
    TabCtrl_SetCurSel(g.tabs, index);
    for (int i = 0; i < 2; ++i) ShowWindow(g.pages[i].view, i == index ? SW_SHOW : SW_HIDE);
    GiveHoverText(CurrentPage().view);
    SetWindowTextW(g.findings, FindingsText(CurrentPage()).c_str());
    Layout();
    SetStatus();
    SetFocus(CurrentPage().view);
}

// The columns fitted to the texts as the rows show them (a number stored as a Name shows in
// words), of the whole list: while the filter hides some, of the entries as read.
void MeasureColumns(const Page& page)
{
    g.columns.Measure(page.view, g.filter.Text().empty() ? page.shown.entries : page.entries);
}

// Shows the page's entries through the filter and in the view's order, keeping the
// selection on the entries it was on.
void ShowRows(Page& page)
{
    ShownRows before = std::move(page.shown);
    page.shown = RowsToShow(page.entries, g.filter.Text(), page.order);
    ShowTextsNotStoredAsText(page.shown, page.stored);
    ShowEntries(page.view, before.entries, page.shown.entries);
    SetEmptyListText(page.view, EmptyListText(page.entries.size(), page.shown.entries.size(), g.filter.Text(),
                                              !page.findings.empty()));
    ShowSortArrow(page.view, page.order.key, page.order.descending);
}

// Selects the rows of the list's entries at `first` and `more`, those the filter shows.
void SelectPositions(Page& page, int first, const std::vector<int>& more)
{
    if (first < 0) return;
    std::vector<int> rows;
    if (int row = RowOfPosition(page.shown, first); row >= 0) rows.push_back(row);
    for (int position : more)
        if (int row = RowOfPosition(page.shown, position); row >= 0) rows.push_back(row);
    if (!rows.empty()) SelectRows(page.view, rows, rows.front());
}

void ShowTabCounts()
{
    for (int i = 0; i < 2; ++i) {
        std::wstring title = TabTitle(i, g.pages[i].entries.size());
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = title.data();
        SendMessageW(g.tabs, TCM_SETITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
}

bool SameKey(const std::optional<StoredKey>& a, const std::optional<StoredKey>& b)
{
    return a.has_value() == b.has_value() && (!a || SameStoredKey(*a, *b));
}

// Reads a list again (or takes its key from `ahead`) and shows it, keeping the selection where
// it was; a list whose key is as it was shown is left as it is, unless `force`.
void ReadPage(Page& page, bool force, ListsReadAhead* ahead)
{
    std::optional<StoredKey> stored;
    std::vector<Finding> findings;
    try {
        stored = ahead ? ahead->Take(page.list) : ReadStoredKey(ListKeyPath(page.list));
        findings = FindDepartures(stored);
    } catch (const FavoFailure& failure) {
        findings = {Finding{"unreadable", "", "", failure.what()}};
        force = true;
    }
    if (!force && page.read && SameKey(stored, page.stored)) {
        ShowRows(page);  // through the filter and order of now
        return;
    }
    if (findings.empty()) {
        // A clean key holds the entries as the library would read them: no second read.
        page.entries = stored ? EntriesAsLibraryReadsThem(*stored) : std::vector<FavoEntry>{};
        page.unreadable = 0;
    } else {
        ListRead read = ReadList(page.list);
        page.entries = std::move(read.entries);
        page.unreadable = read.unreadable.size();
    }
    page.findings = std::move(findings);
    page.stored = std::move(stored);
    page.read = true;
    ShowRows(page);
    MeasureColumns(page);
}

// Reads again the lists that changed (with `force`, both); the first one takes the keys read
// ahead while the window was made.
void Refresh(bool force = false)
{
    g.refreshDue = false;
    std::unique_ptr<ListsReadAhead> ahead = std::move(g.readAhead);
    for (Page& page : g.pages) ReadPage(page, force, ahead.get());
    ShowTabCounts();
    SetWindowTextW(g.findings, FindingsText(CurrentPage()).c_str());
    Layout();
    SetStatus();
}

void ShowWarnings(const std::vector<std::string>& warnings)
{
    if (warnings.empty()) return;
    std::wstring text = L"Done, but some texts will not read back as they were given:";
    for (const std::string& warning : warnings) text += L"\n" + WideFromUtf8(warning);
    Tell(text, MB_ICONWARNING);
}

// Asks whether to wait for the lock and then do `edit`, after the other waiting edits.
void OfferToWait(ListEdit edit, const std::wstring& why)
{
    std::wstring question = why + L"\n\nWait until the lock is free and then do it? You can go on working "
                                  L"meanwhile; Esc stops waiting.";
    if (MessageBoxW(g.window, question.c_str(), kTitle, MB_YESNO | MB_ICONQUESTION) == IDYES)
        g.waiting.Add(std::move(edit));
    SetStatus();
}

bool IsRedo(const ListEdit& edit)
{
    return edit.takeBack && edit.command == "redo";
}

std::wstring Capitalized(std::wstring text)
{
    if (!text.empty()) text[0] = static_cast<wchar_t>(towupper(text[0]));
    return text;
}

// Runs an edit, an undo or a redo; when another program holds the lock, says so and offers
// to wait for it. True when it was done.
bool Edit(ListEdit edit, bool waited = false)
{
    Page& page = edit.list == g.pages[0].list ? g.pages[0] : g.pages[1];
    if (!waited) g.note.clear();
    if (!waited && !g.waiting.empty()) {
        // Edits are done in the order they were given: this one may not pass those waiting.
        if (edit.takeBack)
            Tell(Capitalized(edit.what) + L" was not done, and nothing was changed: other edits wait for the write "
                 L"lock. Try again once they are done, or press Esc to stop them waiting.", MB_ICONWARNING);
        else {
            // The question is made before the edit is moved into the call, which may come first.
            std::wstring why = L"Other edits wait for the write lock, so \"" + edit.what +
                               L"\" was not done yet and nothing was changed.";
            OfferToWait(std::move(edit), why);
        }
        return false;
    }
    EditOutcome outcome;
    edit.backupsInUse = g.history.Backups();
    try {
        outcome = RunEdit(edit);
    } catch (const ChangedSinceEdit& refused) {
        // It can never be taken back now; it goes, and the list stays as it is.
        if (IsRedo(edit))
            g.history.DropNextRedo();
        else
            g.history.DropNextUndo();
        Refresh();
        Tell(Capitalized(edit.what) + L" was refused: " + TakeBackRefusedText(refused.refusal) + L". Nothing was changed, "
             L"and it is taken off the " + (IsRedo(edit) ? L"Redo" : L"Undo") + L" list.", MB_ICONWARNING);
        return false;
    } catch (const ListNeedsRepair& refused) {
        Refresh();
        Tell(Capitalized(edit.what) + L" was not done. " + RepairFirstText(refused.findings), MB_ICONWARNING);
        return false;
    } catch (const FavoFailure& failure) {
        Refresh();
        Tell(edit.what + L": " + WideFromUtf8(failure.what()), MB_ICONWARNING);
        return false;
    }
    if (outcome.result == EditResult::lockHeld) {
        if (waited) {
            g.waiting.PutBack(std::move(edit));  // taken again meanwhile: it stays first
            return false;
        }
        std::wstring why = L"Another program holds the write lock of the favorites lists, so \"" + edit.what +
                           L"\" was not done and nothing was changed.\n(" + LockStateText() + L")";
        if (edit.takeBack)
            Tell(why + L"\n\nTry again when the lock is free.", MB_ICONWARNING);
        else
            OfferToWait(std::move(edit), why);
        return false;
    }
    // The backup stays after the window has gone ('favo repair LIST --restore FILE' puts it
    // back) until later edits prune it; while the window is open its steps' are kept.
    if (edit.takeBack)
        g.note = TakenBackText(*edit.takeBack, IsRedo(edit), outcome.step.keptChanges);
    else if (edit.done)
        g.note = edit.done(outcome.step);
    if (!edit.takeBack)
        g.history.Add(std::move(outcome.step));
    else if (IsRedo(edit))
        g.history.Redone(std::move(outcome.step));
    else
        g.history.Undone(std::move(outcome.step));
    Refresh();
    SelectPositions(page, outcome.select, outcome.selectMore);
    ShowWarnings(outcome.warnings);
    return true;
}

// The waiting edits in turn, while the lock is free; each is done or refused with a message.
void TryWaitingEdits()
{
    static bool running = false;  // a message box of one runs the timer again
    if (running) return;
    running = true;
    while (!g.waiting.empty() && !LockHeldElsewhere()) {
        // Between the look at the lock and the edit's take of it, where another program may
        // take it first: tests take it there.
        PauseForTest("before-waited-edit");
        if (!Edit(g.waiting.TakeFirst(), true) && !g.waiting.empty() && LockHeldElsewhere()) break;
    }
    running = false;
    SetStatus();
}

// The focused selected row of the current list: its place in the list and its entry;
// nullopt without a selection.
std::optional<std::pair<int, FavoEntry>> Selected()
{
    const Page& page = CurrentPage();
    int row = SelectedRow(page.view);
    if (row < 0 || static_cast<size_t>(row) >= page.shown.entries.size()) return std::nullopt;
    return std::make_pair(page.shown.positions[static_cast<size_t>(row)], page.shown.entries[static_cast<size_t>(row)]);
}

// Every selected entry of the current list, in the list's order.
std::vector<PickedEntry> Picked()
{
    const Page& page = CurrentPage();
    std::vector<PickedEntry> picked;
    for (int row : SelectedRows(page.view))
        if (static_cast<size_t>(row) < page.shown.entries.size())
            picked.push_back({page.shown.positions[static_cast<size_t>(row)], page.shown.entries[static_cast<size_t>(row)]});
    std::sort(picked.begin(), picked.end(), [](const PickedEntry& a, const PickedEntry& b) { return a.row < b.row; });
    return picked;
}

std::vector<FavoEntry> PickedEntries()
{
    std::vector<FavoEntry> entries;
    for (const PickedEntry& entry : Picked()) entries.push_back(entry.seen);
    return entries;
}

std::vector<std::optional<std::string>> NamesOf(const std::vector<PickedEntry>& picked)
{
    std::vector<std::optional<std::string>> names;
    for (const PickedEntry& entry : picked) names.push_back(entry.seen.name);
    return names;
}

std::wstring EntryWords(const FavoEntry& entry)
{
    return L"entry " + std::to_wstring(entry.number) + L" (\"" + WideFromUtf8(entry.name.value_or("")) + L"\")";
}

void AddEntry()
{
    if (ListIsFull(CurrentPage().entries.size())) {
        Tell(FullListText(WideFromUtf8(ListName(CurrentPage().list))), MB_ICONWARNING);
        return;
    }
    std::optional<FavoEntry> added = AskForEntry(g.window, {L"Add a favorite", L"", L""}, FavoEntry{});
    if (!added) return;
    FavoEntry entry = *added;
    ListEdit edit{CurrentPage().list, "add", L"add \"" + WideFromUtf8(entry.name.value_or("")) + L"\"",
                  [entry](const std::vector<FavoEntry>& before) { return WithEntryAdded(before, entry); }};
    edit.subject = {entry.name};
    Edit(std::move(edit));
}

void ReplaceEntry(int row, const FavoEntry& seen, const FavoEntry& replacement, const std::string& command,
                  const std::wstring& what)
{
    int list = CurrentPage().list;
    ListEdit edit{list, command, what, [=](const std::vector<FavoEntry>& before) {
                      return WithEntryReplaced(before, seen, row, replacement, ListName(list));
                  }};
    edit.subject = {seen.name};
    Edit(std::move(edit));
}

void EditEntry()
{
    auto selected = Selected();
    if (!selected) return;
    auto [row, seen] = *selected;
    std::optional<FavoEntry> changed = AskForEntry(g.window, EditTitle(seen), seen);
    if (!changed || *changed == seen) return;
    ReplaceEntry(row, seen, *changed, "edit", L"edit " + EntryWords(seen));
}

// "entry 2 ("B")", or "3 entries".
std::wstring SelectionWords(const std::vector<PickedEntry>& picked)
{
    return picked.size() == 1 ? EntryWords(picked.front().seen) : std::to_wstring(picked.size()) + L" entries";
}

// `done`, when given, says in the status bar what was done: "Cut", "Moved" ... `where`.
void RemoveSelection(const std::wstring& why = L"", const std::wstring& done = L"", const std::wstring& where = L"")
{
    std::vector<PickedEntry> picked = Picked();
    if (picked.empty()) return;
    int list = CurrentPage().list;
    ListEdit edit{list, "remove", L"remove " + SelectionWords(picked) + why, [=](const std::vector<FavoEntry>& before) {
                      return WithoutEntries(before, picked, ListName(list));
                  }};
    edit.subject = NamesOf(picked);
    if (!done.empty())
        edit.done = [done, where, names = edit.subject](const HistoryStep&) { return DoneText(done, names, where); };
    Edit(std::move(edit));
}

// Moves change the list's order, which a sorted view does not show: they are refused there.
bool ViewShowsListOrder()
{
    if (CurrentPage().order.InListOrder()) return true;
    Tell(L"The view is sorted by " + std::wstring(ColumnTitle(CurrentPage().order.key)) +
         L", so entries are not moved: a move changes the list's own order. Click the # header to see the list's "
         L"order, then move them; or use Sort the list by, which writes the view's order.");
    return false;
}

// Alt+Up (by -1) and Alt+Down (1): the selection one row on, as one edit.
void ShiftSelection(int by)
{
    std::vector<PickedEntry> picked = Picked();
    if (picked.empty() || !ViewShowsListOrder()) return;
    const Page& page = CurrentPage();
    int edge = by < 0 ? 0 : static_cast<int>(page.entries.size()) - 1;
    if ((by < 0 ? picked.front().row : picked.back().row) == edge) return;  // at the end already
    int list = page.list;
    std::wstring where = picked.size() == 1 ? L" to " + std::to_wstring(picked.front().row + by + 1)
                                            : by < 0 ? L" up" : L" down";
    ListEdit edit{list, "move", L"move " + SelectionWords(picked) + where, [=](const std::vector<FavoEntry>& before) {
                      return WithEntriesShifted(before, picked, by, ListName(list));
                  }};
    edit.subject = NamesOf(picked);
    Edit(std::move(edit));
}

// The selection to list row `to`, as one edit: dragged there.
void MoveSelectionTo(int to)
{
    std::vector<PickedEntry> picked = Picked();
    if (picked.empty() || !ViewShowsListOrder()) return;
    if (picked.size() == 1 && picked.front().row == to) return;
    int list = CurrentPage().list;
    ListEdit edit{list, "move", L"move " + SelectionWords(picked) + L" to " + std::to_wstring(to + 1),
                  [=](const std::vector<FavoEntry>& before) { return WithEntriesMovedTo(before, picked, to, ListName(list)); }};
    edit.subject = NamesOf(picked);
    Edit(std::move(edit));
}

// Appends `entries` to the other list; with `move` then removes them from this one, as a
// second edit (each list's edit is undone on its own).
void CopySelectionToOtherList(bool move = false)
{
    std::vector<PickedEntry> picked = Picked();
    if (picked.empty()) return;
    std::vector<FavoEntry> entries;
    for (const PickedEntry& entry : picked) entries.push_back(entry.seen);
    Page& other = OtherPage();
    std::wstring otherName = WideFromUtf8(ListName(other.list));
    std::wstring where = L"to the " + otherName + L" list";
    ListEdit edit{other.list, "copy", L"copy " + SelectionWords(picked) + L" to list " + otherName,
                  [entries](const std::vector<FavoEntry>& before) {
                      return WithEntriesInserted(before, entries, static_cast<int>(before.size()));
                  }};
    edit.subject = NamesOf(picked);
    edit.done = [where, names = edit.subject](const HistoryStep&) { return DoneText(L"Copied", names, where); };
    bool copied = Edit(std::move(edit));
    if (copied && move) RemoveSelection(L" (moved to list " + otherName + L")", L"Moved", where);
}

void CopySelection()
{
    std::vector<PickedEntry> picked = Picked();
    if (picked.empty()) return;
    if (!PutEntriesOnClipboard(g.window, PickedEntries())) {
        Tell(L"Copy: another program holds the clipboard, so nothing was copied. Try again.", MB_ICONWARNING);
        return;
    }
    g.note = DoneText(L"Copied", NamesOf(picked), L"to the clipboard");
    SetStatus();
}

void CutSelection()
{
    std::vector<FavoEntry> entries = PickedEntries();
    if (entries.empty()) return;
    if (!PutEntriesOnClipboard(g.window, entries)) {
        Tell(L"Cut: another program holds the clipboard, so nothing was cut. Try again.", MB_ICONWARNING);
        return;
    }
    RemoveSelection(L" (cut)", L"Cut", L"to the clipboard");
}

// The clipboard's entries go below the selection, or at the end of the list.
void Paste()
{
    std::optional<std::vector<FavoEntry>> entries;
    try {
        entries = EntriesOnClipboard(g.window);
    } catch (const FavoFailure& failure) {
        Tell(L"Paste: " + WideFromUtf8(failure.what()) + L".", MB_ICONWARNING);
        return;
    }
    if (!entries || entries->empty()) {
        Tell(L"Paste: the clipboard holds no entries and no lines of text, so nothing was pasted. Copy entries, "
             L"or lines of text (each one a Name), first.");
        return;
    }
    std::vector<PickedEntry> picked = Picked();
    int at = picked.empty() ? -1 : picked.back().row + 1;
    std::vector<FavoEntry> added = *entries;
    std::wstring what = added.size() == 1 ? L"paste \"" + WideFromUtf8(added.front().name.value_or("")) + L"\""
                                          : L"paste " + std::to_wstring(added.size()) + L" entries";
    ListEdit edit{CurrentPage().list, "paste", what, [added, at](const std::vector<FavoEntry>& before) {
                      return WithEntriesInserted(before, added, at < 0 ? static_cast<int>(before.size()) : at);
                  }};
    for (const FavoEntry& entry : added) edit.subject.push_back(entry.name);
    edit.done = [names = edit.subject](const HistoryStep&) { return DoneText(L"Pasted", names, L""); };
    Edit(std::move(edit));
}

void SortListBy(EntryKey key)
{
    Page& page = CurrentPage();
    if (page.entries.size() < 2) return;
    bool descending = page.order.key == key && page.order.descending;
    if (!Edit({page.list, "sort", L"sort list " + WideFromUtf8(ListName(page.list)) + L" by " + ColumnTitle(key),
               [key, descending](const std::vector<FavoEntry>& before) { return SortedBy(before, key, descending); }}))
        return;
    // The list is in that order now: the view shows it as it is.
    page.order = ViewOrder{};
    ShowRows(page);
}

void SortViewBy(EntryKey key)
{
    Page& page = CurrentPage();
    page.order = key == EntryKey::number && page.order.key != EntryKey::number ? ViewOrder{}
                                                                              : ClickedOrder(page.order, key);
    ShowRows(page);
    SetStatus();
}

// F3 (by 1) and Shift+F3 (-1): the next row the filter shows, round to the first.
void GoToNextRow(int by)
{
    HWND view = CurrentPage().view;
    int rows = static_cast<int>(CurrentPage().shown.entries.size());
    if (rows == 0) return;
    int row = SelectedRow(view);
    row = row < 0 ? (by > 0 ? 0 : rows - 1) : (row + by + rows) % rows;
    SelectRow(view, row);
    SetFocus(view);
}

void OnFilterChanged()
{
    for (Page& page : g.pages) ShowRows(page);
    SetStatus();
}

void CloseFilter()
{
    if (!g.filter.Close()) return;
    OnFilterChanged();
    Layout();
    SetFocus(CurrentPage().view);
}

// Ctrl+Enter: the URL in the browser when the entry has one, else the Path in Explorer.
void OpenSelected(int how)
{
    auto selected = Selected();
    if (!selected) return;
    const FavoEntry& entry = selected->second;
    std::wstring url = WideFromUtf8(entry.url.value_or("")), path = WideFromUtf8(entry.path.value_or(""));
    bool openUrl = how == IDM_OPEN_URL || (how == IDM_OPEN && (!url.empty() || path.empty()));
    std::optional<std::wstring> refused = openUrl ? OpenUrl(g.window, url) : ShowPathInExplorer(g.window, path);
    if (refused) Tell(L"Open " + EntryWords(entry) + L": " + *refused, MB_ICONWARNING);
}

void TakeBackNext(bool redo)
{
    const HistoryStep* step = redo ? g.history.NextRedo() : g.history.NextUndo();
    if (step) Edit(TakeBackEdit(*step, redo ? "redo" : "undo"));
}

std::optional<std::wstring> AskForFile(bool save)
{
    wchar_t path[MAX_PATH] = L"";
    if (save) lstrcpyW(path, (L"favorites-" + WideFromUtf8(ListName(CurrentPage().list)) + L".json").c_str());
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = g.window;
    dialog.lpstrFilter = L"JSON files (*.json)\0*.json\0All files (*.*)\0*.*\0";
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrDefExt = L"json";
    dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                   (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    BOOL chosen = ShowFileDialog(dialog, save);
    if (!chosen) return std::nullopt;
    return std::wstring(path);
}

void Import(bool replace)
{
    std::optional<std::wstring> file = AskForFile(false);
    if (file) Edit(ImportEdit(CurrentPage().list, *file, replace));
}

void Export()
{
    std::optional<std::wstring> file = AskForFile(true);
    if (!file) return;
    try {
        ExportEntries(CurrentPage().entries, *file);
    } catch (const FavoFailure& failure) {
        Tell(L"Export: " + WideFromUtf8(failure.what()), MB_ICONWARNING);
        return;
    }
    g.note = ExportedText(CurrentPage().entries.size(), FileNameOf(*file));
    SetStatus();
}

void RenameEntry()
{
    const Page& page = CurrentPage();
    int row = SelectedRow(page.view);
    if (row < 0) return;
    SetFocus(page.view);
    ListView_EditLabel(page.view, row);
}

void FinishRename(const NMLVDISPINFOW* info)
{
    const Page& page = CurrentPage();
    size_t row = static_cast<size_t>(info->item.iItem);
    if (row >= page.shown.entries.size()) return;
    std::wstring given;
    if (info->item.pszText) {
        given = info->item.pszText;
    } else {
        // Esc, or a box left empty, which the ListView reports alike.
        std::optional<std::wstring> left = LabelEditLeftWith();
        if (!left || !RefusedName(*left)) return;
        given = *left;
    }
    FavoEntry seen = page.shown.entries[row];
    FavoEntry renamed = seen;
    renamed.name = Utf8FromWide(given);
    if (renamed == seen) return;
    if (auto refused = RefusedName(given)) {
        Tell(*refused, MB_ICONWARNING);
        return;
    }
    ReplaceEntry(page.shown.positions[row], seen, renamed, "rename", L"rename " + EntryWords(seen));
}

void ShowCheckDetails()
{
    const Page& page = CurrentPage();
    if (page.findings.empty()) return;
    Tell(CheckDetailsText(page.findings, ListName(page.list)), MB_ICONWARNING);
}

void Repair()
{
    const Page& page = CurrentPage();
    std::string listName = ListName(page.list);
    if (page.findings.empty()) {
        Tell(L"The " + WideFromUtf8(listName) + L" list is clean: nothing to repair.");
        return;
    }
    bool foreign = HasForeignKeys(page.findings);
    std::wstring question = L"Repair the " + WideFromUtf8(listName) + L" list? " + FindingsText(page) +
                            L".\n\nIts entries are numbered 1, 2, 3... again, each copied as it is, after the list is "
                            L"saved in a backup file.";
    UINT buttons = MB_OKCANCEL;
    if (foreign) {
        question += L"\n\nAlso delete the keys that are not entries? They hold no favorites, but they make the list "
                    L"look longer than it is.\nYes: repair and delete them. No: repair and keep them. Cancel: change "
                    L"nothing.";
        buttons = MB_YESNOCANCEL;
    }
    int answer = MessageBoxW(g.window, question.c_str(), kTitle, buttons | MB_ICONQUESTION);
    if (answer == IDCANCEL) return;
    HCURSOR was = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    RepairRun run;
    try {
        run = RunRepair(page.list, foreign && answer == IDYES);
    } catch (const FavoFailure& failure) {
        SetCursor(was);
        Refresh();
        Tell(L"Repair stopped: " + WideFromUtf8(failure.what()) + L". What it did so far loses nothing; repair "
             L"again to go on.", MB_ICONWARNING);
        return;
    }
    SetCursor(was);
    Refresh();
    if (run.result == EditResult::lockHeld) {
        Tell(L"Another program holds the write lock of the favorites lists, so the list was not repaired and nothing "
             L"was changed.\n(" + LockStateText() + L")\n\nRepair again when the lock is free.", MB_ICONWARNING);
        return;
    }
    Tell(RepairDoneText(run.report, listName));
}

void CreateFonts()
{
    if (g.font) DeleteObject(g.font);
    if (g.italic) DeleteObject(g.italic);
    g.font = CreateMessageFont(g.dpi);
    g.italic = CreateMessageFont(g.dpi, true);
    for (HWND control : {g.tabs, g.status, g.findings, g.repair, g.details, g.pages[0].view, g.pages[1].view})
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(g.font), TRUE);
    g.columns.SetDpi(g.dpi);
    for (const Page& page : g.pages) MeasureColumns(page);  // in the new font
    g.filter.SetFont(g.font);
}

HWND Child(const wchar_t* className, const wchar_t* text, DWORD style, int id)
{
    return CreateWindowExW(0, className, text, WS_CHILD | style, 0, 0, 0, 0, g.window,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

bool Create(HWND window)
{
    g.window = window;
    g.dpi = WindowDpi(window);
    g.tabs = Child(WC_TABCONTROLW, L"", WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, IDC_TABS);
    g.findings = Child(L"STATIC", L"", SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX | SS_ENDELLIPSIS, IDC_FINDINGS);
    g.repair = Child(L"BUTTON", L"&Repair...", WS_TABSTOP | BS_PUSHBUTTON, IDC_REPAIR);
    g.details = Child(L"BUTTON", L"De&tails...", WS_TABSTOP | BS_PUSHBUTTON, IDC_CHECK_DETAILS);
    g.status = Child(STATUSCLASSNAMEW, L"", WS_VISIBLE | SBARS_SIZEGRIP, IDC_STATUS);
    g.pages[0].view = CreateListView(window, IDC_MAIN_LIST);
    g.pages[1].view = CreateListView(window, IDC_OTHER_LIST);
    for (const Page& page : g.pages) g.columns.Attach(page.view);
    g.columns.Restore(g.dpi);
    if (!g.tabs || !g.status || !g.pages[0].view || !g.pages[1].view || !g.filter.Create(window, IDC_FILTER_LABEL, IDC_FILTER))
        return false;
    const wchar_t* titles[2] = {L"Main list", L"Other list"};
    for (int i = 0; i < 2; ++i) {
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(titles[i]);
        SendMessageW(g.tabs, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    CreateFonts();
    g.listener->SendTo(window, kListsChanged);
    Refresh();
    ShowPage(0);
    LayOutRowsAhead(CurrentPage().view);  // while the window is still hidden
    PaceLockTimer();
    return true;
}

void OnTimer()
{
    if (g.refreshDue && (!LockHeldElsewhere() || GetTickCount() - g.refreshDueSince >= kLongestDeferMs)) Refresh();
    TryWaitingEdits();
}

void OnListsChanged()
{
    // Another program's rewrite clears the list before it writes it back: show it once the
    // lock is free again rather than half done.
    if (LockHeldElsewhere()) {
        if (!g.refreshDue) g.refreshDueSince = GetTickCount();
        g.refreshDue = true;
        PaceLockTimer();
        return;
    }
    Refresh();
}

bool ViewHasFocus()
{
    HWND focus = GetFocus();
    return focus && (focus == CurrentPage().view || IsChild(CurrentPage().view, focus));
}

void OnCommand(int id)
{
    switch (id) {
    case IDM_IMPORT: Import(false); break;
    case IDM_IMPORT_REPLACE: Import(true); break;
    case IDM_EXPORT: Export(); break;
    case IDM_EXIT: SendMessageW(g.window, WM_CLOSE, 0, 0); break;
    case IDM_UNDO: TakeBackNext(false); break;
    case IDM_REDO: TakeBackNext(true); break;
    case IDM_ADD: AddEntry(); break;
    case IDM_EDIT: EditEntry(); break;
    case IDOK:  // Enter
        if (ViewHasFocus()) EditEntry();
        else if (GetFocus() == g.filter.box()) SetFocus(CurrentPage().view);
        break;
    case IDCANCEL:  // Esc
        if (g.drag.Active()) {
            ReleaseCapture();  // the drag ends, and nothing is moved
        } else if (GetFocus() == g.filter.box()) {
            CloseFilter();
        } else if (!g.waiting.empty()) {
            g.note = DroppedText(g.waiting.DropAll());
            SetStatus();
        }
        break;
    case IDM_RENAME: RenameEntry(); break;
    case IDM_REMOVE: RemoveSelection(); break;
    case IDM_MOVE_UP: ShiftSelection(-1); break;
    case IDM_MOVE_DOWN: ShiftSelection(1); break;
    case IDM_COPY_TO_OTHER: CopySelectionToOtherList(); break;
    case IDM_CUT: CutSelection(); break;
    case IDM_COPY: CopySelection(); break;
    case IDM_PASTE: Paste(); break;
    case IDM_SELECT_ALL:
        SelectAllRows(CurrentPage().view);
        SetFocus(CurrentPage().view);
        break;
    case IDM_FIND:
        g.filter.Open();
        Layout();
        break;
    case IDM_FIND_NEXT: GoToNextRow(1); break;
    case IDM_FIND_PREVIOUS: GoToNextRow(-1); break;
    case IDM_OPEN:
    case IDM_OPEN_URL:
    case IDM_OPEN_PATH: OpenSelected(id); break;
    case IDM_SORT_BY_COLUMN: SortListBy(ContextMenuColumn()); break;
    case IDM_SORT_BY_NAME:
    case IDM_SORT_BY_CABIPATH:
    case IDM_SORT_BY_PATH:
    case IDM_SORT_BY_URL:
    case IDM_SORT_BY_TAG: SortListBy(static_cast<EntryKey>(id - IDM_SORT_BY_NAME + 1)); break;
    case IDM_HELP: ShowHelp(g.window); break;
    case IDM_SHOW_MAIN: ShowPage(0); break;
    case IDM_SHOW_OTHER: ShowPage(1); break;
    case IDM_NEXT_LIST: ShowPage(1 - g.current); break;
    case IDM_REFRESH: Refresh(true); break;
    case IDM_FIT_COLUMNS: g.columns.FollowWindow(); break;
    case IDM_REPAIR:
    case IDC_REPAIR: Repair(); break;
    case IDC_CHECK_DETAILS: ShowCheckDetails(); break;
    case IDM_ABOUT: ShowAbout(g.window); break;
    default: break;
    }
}

void OnMenuPopup(HMENU menu)
{
    bool selected = Selected().has_value();
    auto enable = [menu](int id, bool on) { EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
    // Undo and Redo name what they would take back.
    for (int id : {IDM_UNDO, IDM_REDO}) {
        if (GetMenuState(menu, id, MF_BYCOMMAND) == static_cast<UINT>(-1)) continue;
        const HistoryStep* step = id == IDM_UNDO ? g.history.NextUndo() : g.history.NextRedo();
        ModifyMenuW(menu, id, MF_BYCOMMAND | MF_STRING, id, (id == IDM_UNDO ? UndoItemText(step) : RedoItemText(step)).c_str());
        enable(id, step != nullptr);
    }
    // A full list says why Add is disabled in the item itself.
    bool full = ListIsFull(CurrentPage().entries.size());
    if (GetMenuState(menu, IDM_ADD, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
        ModifyMenuW(menu, IDM_ADD, MF_BYCOMMAND | MF_STRING, IDM_ADD, AddMenuText(full).c_str());
        enable(IDM_ADD, !full);
    }
    for (int id : {IDM_EDIT, IDM_RENAME, IDM_REMOVE, IDM_MOVE_UP, IDM_MOVE_DOWN, IDM_COPY_TO_OTHER, IDM_CUT, IDM_COPY,
                   IDM_OPEN})
        enable(id, selected);
    std::optional<FavoEntry> entry;
    if (auto chosen = Selected()) entry = chosen->second;
    enable(IDM_OPEN_URL, entry && entry->url && !entry->url->empty());
    enable(IDM_OPEN_PATH, entry && entry->path && !entry->path->empty());
    bool sortable = CurrentPage().entries.size() > 1;
    for (int id = IDM_SORT_BY_COLUMN; id <= IDM_SORT_BY_TAG; ++id) enable(id, sortable);
    enable(IDM_FIND_NEXT, !CurrentPage().shown.entries.empty());
    enable(IDM_FIND_PREVIOUS, !CurrentPage().shown.entries.empty());
    LogMenuItems(menu);
}

// Where the dragged rows would go if let go at `screen`.
DropTarget DropAt(POINT screen)
{
    const Page& page = CurrentPage();
    std::vector<int> picked;
    for (const PickedEntry& entry : Picked()) picked.push_back(entry.row);
    return g.drag.TargetAt(screen, page.shown, page.entries.size(), picked, page.order.InListOrder());
}

// Rows dropped on others move there; dropped on the other list's tab, they are copied to
// that list, or moved with Shift.
void FinishDrag(POINT screen)
{
    DropTarget target = DropAt(screen);
    ReleaseCapture();
    g.drag.End();
    if (target.onTab)
        CopySelectionToOtherList(GetKeyState(VK_SHIFT) < 0);
    else if (target.to >= 0)
        MoveSelectionTo(target.to);
}

LRESULT OnNotify(NMHDR* header)
{
    if (header->hwndFrom == g.tabs && header->code == TCN_SELCHANGE) {
        ShowPage(TabCtrl_GetCurSel(g.tabs));
        return 0;
    }
    for (Page& page : g.pages) {
        bool fromItsTip = header->code == TTN_GETDISPINFOW && reinterpret_cast<HWND>(header->idFrom) == page.view;
        if (header->hwndFrom != page.view && !fromItsTip) continue;
        LRESULT result = 0;
        if (AnswerListViewNotify(header, page.shown.entries, g.italic, result)) return result;
        switch (header->code) {
        case LVN_BEGINLABELEDITW: WatchLabelEdit(ListView_GetEditControl(page.view)); return FALSE;
        case LVN_ENDLABELEDITW: FinishRename(reinterpret_cast<NMLVDISPINFOW*>(header)); return FALSE;
        case NM_DBLCLK: EditEntry(); return 0;
        case NM_RETURN: EditEntry(); return 0;
        case NM_SETFOCUS: SetStatus(); return 0;
        case LVN_COLUMNCLICK: SortViewBy(KeyOfColumn(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem)); return 0;
        case LVN_BEGINDRAG:
            g.drag.Begin(page.view, g.tabs, 1 - g.current, reinterpret_cast<NMLISTVIEW*>(header)->iItem);
            SetCapture(g.window);
            return 0;
        default: return 0;
        }
    }
    return 0;
}

LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: return Create(window) ? 0 : -1;
    case WM_SIZE: Layout(); return 0;
    case WM_DPICHANGED: {
        g.dpi = HIWORD(wParam);
        CreateFonts();
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        Layout();
        return 0;
    }
    case WM_SETFOCUS: SetFocus(CurrentPage().view); return 0;
    case WM_NOTIFY: return OnNotify(reinterpret_cast<NMHDR*>(lParam));
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_FILTER) {
            if (HIWORD(wParam) == EN_CHANGE) OnFilterChanged();
            return 0;
        }
        OnCommand(LOWORD(wParam));
        return 0;
    case WM_CONTEXTMENU:
        if (reinterpret_cast<HWND>(wParam) == CurrentPage().view) {
            ShowContextMenu(window, CurrentPage().view, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)},
                            CurrentPage().order.key);
            return 0;
        }
        break;
    case WM_INITMENUPOPUP: OnMenuPopup(reinterpret_cast<HMENU>(wParam)); return 0;
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) == g.findings) {
            SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_INFOBK));
            SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_INFOTEXT));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_INFOBK));
        }
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        if (g.drag.Active()) {
            POINT screen = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ClientToScreen(window, &screen);
            if (message == WM_MOUSEMOVE)
                g.drag.Show(DropAt(screen));
            else
                FinishDrag(screen);
        }
        return 0;
    case WM_CAPTURECHANGED: g.drag.End(); return 0;
    case kListsChanged: OnListsChanged(); return 0;
    case WM_TIMER:
        if (wParam == kLockTimer) OnTimer();
        return 0;
    case WM_CLOSE:
        if (!g.waiting.empty()) {
            // An edit the user confirmed never vanishes without a word.
            std::wstring question = g.waiting.CloseQuestion();
            if (MessageBoxW(window, question.c_str(), kTitle, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
                return 0;
        }
        SaveWindowPlacement(window);
        g.columns.Save();
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        KillTimer(window, kLockTimer);
        g.listener.reset();
        PostQuitMessage(0);
        return 0;
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// No exception may unwind through the system's frames that called the window procedure: one
// that no handler took (memory ran out, say) ends the message with a word to the user.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        return HandleMessage(window, message, wParam, lParam);
    } catch (const std::bad_alloc&) {
        MessageBoxW(window, L"That was not done: the computer ran out of memory. Nothing more was changed; close "
                            L"other programs and try again.",
                    kTitle, MB_OK | MB_ICONERROR);
    } catch (const std::exception& failure) {
        MessageBoxW(window, (L"That was not done: " + WideFromUtf8(failure.what()) +
                             L". Nothing more was changed; the list is as the window shows after a refresh (F5).")
                                .c_str(),
                    kTitle, MB_OK | MB_ICONERROR);
    } catch (...) {
        MessageBoxW(window, L"That was not done: an unexpected error. Nothing more was changed.", kTitle,
                    MB_OK | MB_ICONERROR);
    }
    return 0;
}
}  // namespace

HWND CreateOrganizerWindow()
{
    // Watching first, then reading: a change made while the lists are read reaches the window.
    // Both before anything else, so that the reading overlaps as much of the start as it can.
    g.listener = std::make_unique<ChangeListener>();
    g.readAhead = std::make_unique<ListsReadAhead>();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszMenuName = MAKEINTRESOURCEW(IDR_MAIN_MENU);
    windowClass.lpszClassName = kOrganizerWindowClass;
    if (!RegisterClassExW(&windowClass)) return nullptr;
    g.keys = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_ACCELERATORS));
    UINT dpi = WindowDpi(nullptr);
    return CreateWindowExW(WS_EX_CONTROLPARENT, kOrganizerWindowClass, kTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                           CW_USEDEFAULT, CW_USEDEFAULT, Scaled(860, dpi), Scaled(480, dpi), nullptr, nullptr,
                           instance, nullptr);
}

bool TranslateOrganizerMessage(HWND window, MSG& message)
{
    // While a name is edited in place, its keys (Delete, Enter, Esc) belong to the edit box.
    HWND editing = ListView_GetEditControl(CurrentPage().view);
    if (editing && (message.hwnd == editing || IsChild(editing, message.hwnd))) return false;
    if (g.filter.KeepsKey(message)) return false;
    static AltShortcutRelease altRelease;
    if (altRelease.Swallow(message)) return true;
    if (g.keys && TranslateAcceleratorW(window, g.keys, &message)) {
        altRelease.Taken(message);
        return true;
    }
    return IsDialogMessageW(window, &message) != FALSE;
}
