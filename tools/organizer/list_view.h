// The ListView that shows one list: in report mode, one row per entry with the columns #,
// Name, CabiPath, Path, URL and TAG. The rows are drawn from the entries the window holds
// (an owner-data list), so that showing a changed list is one count and one repaint. "No text"
// shows as a grey, slanted "(no text)", an empty text as nothing; the whole entry shows on
// hover.
#pragma once
#include <windows.h>

#include <vector>

#include "core/entry.h"

inline constexpr wchar_t kNoTextShown[] = L"(no text)";

HWND CreateListView(HWND parent, int id);
// Column widths for the window's resolution.
void SizeListColumns(HWND view, UINT dpi);

// Shows `entries` in place of `shown`, keeping the selection on the entry it was on when
// that entry is still there (nearest to where it was), else at the same row.
void ShowEntries(HWND view, const std::vector<FavoEntry>& shown, const std::vector<FavoEntry>& entries);

// The row a row dropped at `screen` lands on: the row there, or the last one below the
// rows; -1 for none.
int DropRowAt(HWND view, POINT screen);

int SelectedRow(HWND view);  // -1 when no row is selected
void SelectRow(HWND view, int row);

// Answers the notifications that draw the rows: the texts, the look of "no text" and the
// hover text (whose notifications come from the list's tooltip, naming the list as their
// tool: `header->idFrom`). True when `header` was one of them; `result` is then the answer.
bool AnswerListViewNotify(const NMHDR* header, const std::vector<FavoEntry>& entries, HFONT italic,
                          LRESULT& result);
