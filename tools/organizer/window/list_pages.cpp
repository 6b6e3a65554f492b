#include "window/list_pages.h"
#include "texts/failure_words.h"
#include "texts/ui_text.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "controls/status_bar.h"
#include "core/lock_probe.h"
#include "core/failure.h"
#include "core/list_edit.h"
#include "core/favorites.h"
#include "core/list_findings.h"
#include "core/list_registry.h"
#include "core/utf8.h"
#include "system/dpi.h"
#include "texts/empty_list_text.h"
#include "texts/entry_rules.h"
#include "texts/list_repair_words.h"
#include "texts/refusal_words.h"
#include "texts/status_text.h"
#include "texts/texts_not_stored.h"
#include "window/edit_session.h"
#include "window/resource_ids.h"

namespace {
// The lock cannot be waited on (it is the existence of a named object), so it is looked at
// when something happens: at each status bar update (an edit, a selection, a list's change,
// the window shown, restored or activated), and on a timer only while an edit or another
// program's change waits for it and the window can be seen. While nothing waits the window
// does no work at all, however many named objects the desktop's other programs hold.
constexpr UINT_PTR kLockTimer = IDT_LOCK_PROBE;
constexpr UINT kWaitingTimerMs = 200;
constexpr UINT kIdleTimerMs = 1000;
// The status bar's first part, with the entry count, at 96 DPI; a longer count widens it.
constexpr int kCountPartWidth = 170;

std::wstring FindingsText(const Page& page)
{
    return CheckBarText(page.findings);
}

// The columns fitted to the texts as the rows show them (a number stored as a Name shows in
// words), of the whole list: while the filter hides some, of the entries as read.
void MeasureColumns(Organizer& organizer, const Page& page)
{
    organizer.columns.Measure(page.view, organizer.filter.Text().empty() ? page.shown.entries : page.entries);
}

void ShowTabCounts(Organizer& organizer)
{
    for (int i = 0; i < 2; ++i) {
        std::wstring title = TabTitle(i, organizer.pages[i].entries.size());
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = title.data();
        SendMessageW(organizer.tabs, TCM_SETITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
}

bool SameKey(const std::optional<StoredKey>& a, const std::optional<StoredKey>& b)
{
    return a.has_value() == b.has_value() && (!a || SameStoredKey(*a, *b));
}

// Reads a list again (or takes its key from `ahead`) and shows it, keeping the selection where
// it was; a list whose key is as it was shown is left as it is, unless `force`.
// True when the page showed the list before and it is no longer as shown.
bool ReadPage(Organizer& organizer, Page& page, bool force, ListsReadAhead* ahead)
{
    std::optional<StoredKey> stored;
    std::vector<Finding> findings;
    try {
        stored = ahead ? ahead->Take(page.list) : ReadStoredKey(ListKeyPath(page.list));
        findings = FindDepartures(stored);
    } catch (const CoreFailure& failure) {
        findings = {Finding{"unreadable", "", "", Utf8FromWide(FailureText(failure) + FailureAdvice(failure.fact))}};
        force = true;
    }
    bool same = page.read && SameKey(stored, page.stored);
    if (!force && same) {
        ShowRows(organizer, page);  // through the filter and order of now
        return false;
    }
    bool changed = page.read && !same;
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
    ShowRows(organizer, page);
    MeasureColumns(organizer, page);
    return changed;
}

// Refresh, for a change of another program: the sentence about the window's last action goes
// with the list it spoke of ("Undone: ..." after another program replaced the list).
void ShowOtherProgramsChange(Organizer& organizer)
{
    if (Refresh(organizer) && !organizer.note.empty()) {
        organizer.note.clear();
        SetStatus(organizer);
    }
}
}  // namespace

void PaceLockTimer(Organizer& organizer)
{
    bool waits = organizer.refreshDue || !organizer.waiting.empty();
    bool seen = IsWindowVisible(organizer.window) && !IsIconic(organizer.window);
    if (!waits || !seen) {
        if (organizer.timerMs) StopLockTimer(organizer);
        return;
    }
    if (organizer.timerMs == kWaitingTimerMs) return;
    organizer.timerMs = kWaitingTimerMs;
    SetTimer(organizer.window, kLockTimer, kWaitingTimerMs, nullptr);
}

void StopLockTimer(Organizer& organizer)
{
    KillTimer(organizer.window, kLockTimer);
    organizer.timerMs = 0;
}

void SetStatus(Organizer& organizer)
{
    const Page& page = CurrentPage(organizer);
    SetFirstStatusPart(organizer.status,
                       EntryCountText(page.entries.size(), page.unreadable) +
                           (ListIsFull(page.entries.size()) ? Text(IDS_FULL) : L""),
                       Scaled(kCountPartWidth, organizer.dpi));
    SetStatusPart(organizer.status, 1, organizer.note + organizer.waiting.StatusText() + LockStateText());
    PaceLockTimer(organizer);
}

void Layout(Organizer& organizer)
{
    UINT dpi = organizer.dpi;
    RECT client;
    GetClientRect(organizer.window, &client);
    SendMessageW(organizer.status, WM_SIZE, 0, 0);
    RECT statusRect;
    GetWindowRect(organizer.status, &statusRect);
    int statusHeight = statusRect.bottom - statusRect.top;
    FitFirstStatusPart(organizer.status, Scaled(kCountPartWidth, dpi));

    int margin = Scaled(4, dpi);
    RECT area = {margin, margin, client.right - margin, client.bottom - statusHeight - margin};
    // The tab control is only its row of tabs, with the list below it rather than in its pane:
    // the first paint of a pane that size, under Wine's theme, took a sixth of the window's start.
    RECT display = area;
    TabCtrl_AdjustRect(organizer.tabs, FALSE, &display);  // where the pane's inside would begin
    int strip = std::max<int>(display.top - area.top, 0);
    MoveWindow(organizer.tabs, area.left, area.top, area.right - area.left, strip, TRUE);
    display = {area.left, area.top + strip, area.right, area.bottom};

    bool barShown = !CurrentPage(organizer).findings.empty();
    for (HWND control : {organizer.findings, organizer.repair, organizer.details})
        ShowWindow(control, barShown ? SW_SHOW : SW_HIDE);
    if (barShown) {
        int barHeight = Scaled(28, dpi), buttonWidth = Scaled(90, dpi);
        int buttons = 2 * buttonWidth + margin;
        MoveWindow(organizer.findings, display.left, display.top, display.right - display.left - buttons - margin,
                   barHeight, TRUE);
        for (HWND button : {organizer.details, organizer.repair}) {
            MoveWindow(button, display.right - buttons, display.top + Scaled(2, dpi), buttonWidth,
                       barHeight - Scaled(4, dpi), TRUE);
            buttons -= buttonWidth + margin;
        }
        display.top += barHeight + margin;
    }
    display.top += organizer.filter.Place(display, dpi);
    for (Page& page : organizer.pages) {
        MoveWindow(page.view, display.left, display.top, display.right - display.left, display.bottom - display.top,
                   TRUE);
        organizer.columns.Fit(page.view);
    }
}

void ShowPage(Organizer& organizer, int index)
{
    // Rows dragged from one list are never dropped as if they were the other's.
    if (organizer.drag.Active()) ReleaseCapture();
    organizer.current = index;
    TabCtrl_SetCurSel(organizer.tabs, index);
    for (int i = 0; i < 2; ++i) ShowWindow(organizer.pages[i].view, i == index ? SW_SHOW : SW_HIDE);
    Page& page = CurrentPage(organizer);
    GiveHoverText(page.view, page.viewData);
    SetWindowTextW(organizer.findings, FindingsText(page).c_str());
    Layout(organizer);
    SetStatus(organizer);
    SetFocus(page.view);
}

void ShowRows(Organizer& organizer, Page& page)
{
    const std::wstring filter = organizer.filter.Text();
    ShownRows before = std::move(page.shown);
    page.shown = RowsToShow(page.entries, filter, page.order);
    ShowTextsNotStoredAsText(page.shown, page.stored);
    ShowEntries(page.view, before.entries, page.shown.entries);
    SetEmptyListText(page.view, page.viewData,
                     EmptyListText(page.entries.size(), page.shown.entries.size(), filter, !page.findings.empty()));
    ShowSortArrow(page.view, page.order.key, page.order.descending);
}

void SelectPositions(Page& page, int first, const std::vector<int>& more)
{
    if (first < 0) return;
    std::vector<int> rows;
    if (int row = RowOfPosition(page.shown, first); row >= 0) rows.push_back(row);
    for (int position : more)
        if (int row = RowOfPosition(page.shown, position); row >= 0) rows.push_back(row);
    if (!rows.empty()) SelectRows(page.view, rows, rows.front());
}

// The first refresh takes the keys read ahead while the window was made.
bool Refresh(Organizer& organizer, bool force)
{
    organizer.refreshDue = false;
    std::unique_ptr<ListsReadAhead> ahead = std::move(organizer.readAhead);
    bool changed = false;
    for (Page& page : organizer.pages) changed |= ReadPage(organizer, page, force, ahead.get());
    ShowTabCounts(organizer);
    SetWindowTextW(organizer.findings, FindingsText(CurrentPage(organizer)).c_str());
    Layout(organizer);
    SetStatus(organizer);
    return changed;
}

void OnListsChanged(Organizer& organizer)
{
    // Another program's rewrite clears the list before it writes it back: show it once the
    // lock is free again rather than half done.
    if (LockLooksHeld()) {
        if (!organizer.refreshDue) organizer.refreshDueSince = GetTickCount();
        organizer.refreshDue = true;
        PaceLockTimer(organizer);
        return;
    }
    ShowOtherProgramsChange(organizer);
}

void OnLockTimer(Organizer& organizer)
{
    if (organizer.refreshDue && TimeToShowChange(organizer.refreshDueSince)) ShowOtherProgramsChange(organizer);
    TryWaitingEdits(organizer);
    SetStatus(organizer);  // the lock as it is now; the timer stops once nothing waits
}

void CreateFonts(Organizer& organizer)
{
    if (organizer.font) DeleteObject(organizer.font);
    if (organizer.italic) DeleteObject(organizer.italic);
    organizer.font = CreateMessageFont(organizer.dpi);
    organizer.italic = CreateMessageFont(organizer.dpi, true);
    for (HWND control : {organizer.tabs, organizer.status, organizer.findings, organizer.repair, organizer.details,
                         organizer.pages[0].view, organizer.pages[1].view})
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(organizer.font), TRUE);
    organizer.columns.SetDpi(organizer.dpi);
    for (const Page& page : organizer.pages) MeasureColumns(organizer, page);  // in the new font
    organizer.filter.SetFont(organizer.font);
}
