// The ListView that shows one list: in report mode, one row per entry with the columns #,
// Name, CabiPath, Path, URL and TAG. The rows are drawn from the entries the window holds
// (an owner-data list), so that showing a changed list is one count and one repaint. "No text"
// shows as a grey, slanted "(no text)" (on a selected row, slanted in a colour halfway to the
// selection's), an empty text as nothing; the whole entry shows on hover. A view without rows
// says why in a line of its own.
#pragma once
#include <windows.h>
#include "texts/ui_text.h"

#include <string>
#include <vector>

#include "core/entry.h"
#include "core/entry_order.h"
#include "controls/slow_click.h"

// "(no text)", in the window's language: what a missing text shows as.
std::wstring NoTextShown();

// What a view keeps of its own, beside the window's entries: the window holds it for the
// view's time and gives it to the calls below.
struct ListViewData {
    std::wstring emptyText;  // the line shown, centred, while the view has no row
    int hoveredRow = -1;     // the row under the mouse, whose entry the hover text shows
    std::wstring tipText;    // the hover text last given: the tooltip copies it after the answer
    HWND tip = nullptr;      // the hover text's tooltip, once made (GiveHoverText)
    SlowClick slowClick;     // a rename in place by a slow second click
};

HWND CreateListView(HWND parent, int id);

// Has the view work out its rows' sizes and its scroll bars now, while it is hidden, rather
// than in its first paint. (Wine's ListView does it on the first paint after its rows came, and
// updating the scroll bars of a shown view draws them at once, beside the paint of its frame:
// a tenth of the window's start under Wine's theme.) Harmless where the view does it earlier.
void LayOutRowsAhead(HWND view);

// Where the rows' area begins in the view's client area: below its header.
int RowsTop(HWND view);

// The tooltip that shows a row's whole entry on hover, and its hiding while rows are dragged
// (and showing again after). It is made when the view is first shown (GiveHoverText, once):
// a start makes none for the list it does not show, which saves a top-level window's making.
void GiveHoverText(HWND view, ListViewData& data);
HWND TipOf(HWND view);  // nullptr until then
void EnableHoverText(HWND view, bool enabled);

// Shows `entries` in place of `shown`, keeping the selection on the entries it was on that
// are still there (each nearest to where it was); when none is, at the first selected row.
void ShowEntries(HWND view, const std::vector<FavoEntry>& shown, const std::vector<FavoEntry>& entries);

// The line the view shows, centred, while it has no row ("" for none).
void SetEmptyListText(HWND view, ListViewData& data, const std::wstring& text);

// The focused row when it is selected, else the first selected; -1 when no row is selected.
int SelectedRow(HWND view);
std::vector<int> SelectedRows(HWND view);  // in order
void SelectRow(HWND view, int row);
// Selects exactly `rows`, with the keyboard's focus on `focus` (shown; -1: none).
void SelectRows(HWND view, const std::vector<int>& rows, int focus);
void SelectAllRows(HWND view);

// The columns as the ListView numbers them (its subitems), and what each shows.
inline constexpr int kListColumns = 6;
EntryKey KeyOfColumn(int column);
// A cell's text as its row shows it.
std::wstring CellText(const FavoEntry& entry, int column);
const wchar_t* ColumnTitle(EntryKey key);
// The arrow in the header of the column the view is sorted by; none in list order.
void ShowSortArrow(HWND view, EntryKey key, bool descending);
// The column at a point of the screen, in a row or in the header; -1 for none.
int ColumnAt(HWND view, POINT screen);

// Answers the notifications that draw the rows: the texts, the look of "no text" and the
// hover text (whose notifications come from the list's tooltip, naming the list as their
// tool: `header->idFrom`). True when `header` was one of them; `result` is then the answer.
bool AnswerListViewNotify(const NMHDR* header, const std::vector<FavoEntry>& entries, HFONT italic,
                          ListViewData& data, LRESULT& result);
