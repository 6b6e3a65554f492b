// How the list's columns share the width of its view, and the text that keeps the widths the
// user set between runs. Plain functions over plain numbers: the window measures and applies.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

struct ColumnRoom {
    int wanted = 0;   // what its title and texts need, within the column's own bounds
    int minimum = 0;  // how narrow it may be made to let the others fit
    std::optional<int> chosen;  // a width the user set: kept as it is
};

// The widths of the columns of a view `available` pixels wide. A chosen width is kept. The
// others get what they want, and the `elastic` column (the URL) also the room left over. When
// they do not fit, the elastic column gives way first, down to its minimum, then the others,
// each in proportion to what it has above its minimum; only when even the minimums do not fit
// is the sum wider than the view. A chosen elastic column leaves the spare room empty.
std::vector<int> ShareWidth(const std::vector<ColumnRoom>& columns, size_t elastic, int available);

// The widths the user set, as the registry keeps them: "dpi=96;Name=170;URL=320", a column
// by its title, at the resolution they were set at.
std::wstring ChosenWidthsText(const std::vector<std::wstring>& titles, const std::vector<std::optional<int>>& chosen,
                              UINT dpi);
// The widths of such a text scaled to `dpi`, one per title. Another program, or an old or
// damaged value, may have put anything there: a width that is not plain digits, too narrow to
// see or wider than any screen, an unknown title, a missing or absurd resolution, or a text
// far longer than ours gives no width, and the column follows the window.
std::vector<std::optional<int>> ChosenWidthsFromText(const std::wstring& text, const std::vector<std::wstring>& titles,
                                                     UINT dpi);

// The bounds of a chosen width, at 96 DPI.
inline constexpr int kNarrowestChosen = 16;
inline constexpr int kWidestChosen = 4000;
