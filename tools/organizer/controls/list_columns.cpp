#include "controls/list_columns.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "controls/column_widths.h"
#include "system/dpi.h"
#include "controls/message_watch.h"
#include "platform/reg_key.h"
#include "system/text_measure.h"
#include "system/window_placement.h"

namespace {
constexpr wchar_t kWidthsValue[] = L"Column widths";
constexpr UINT_PTR kHeaderSubclass = 2;

// At 96 DPI. A column that follows the window is as wide as its texts, but at least `least`
// (so that an empty list still shows sensible columns) and at most `most` (0: no bound), and
// gives way down to `minimum` when the view is narrow. The URL takes the room that is left.
struct Bounds {
    int least, most, minimum;
};
Bounds BoundsOf(EntryKey key)
{
    switch (key) {
    case EntryKey::number: return {36, 0, 0};  // its numbers always show whole
    case EntryKey::name: return {120, 300, 60};
    case EntryKey::cabiPath: return {90, 250, 50};
    case EntryKey::path: return {90, 250, 50};
    case EntryKey::url: return {120, 0, 80};
    default: return {60, 160, 40};  // TAG
    }
}

// Room around a cell's text and a header's title (with its sort arrow), at 96 DPI.
constexpr int kCellPadding = 16;
constexpr int kTitlePadding = 28;

std::wstring Title(int column)
{
    return ColumnTitle(KeyOfColumn(column));
}

std::vector<std::wstring> Titles()
{
    std::vector<std::wstring> titles;
    for (int column = 0; column < kListColumns; ++column) titles.push_back(Title(column));
    return titles;
}

int UrlColumn()
{
    for (int column = 0; column < kListColumns; ++column)
        if (KeyOfColumn(column) == EntryKey::url) return column;
    return 0;
}
}  // namespace

void ListColumns::Attach(HWND view)
{
    if (!view || Find(view)) return;
    views_.push_back(View{view, {}});
    WatchMessages(view, WatchHeader, kHeaderSubclass, reinterpret_cast<DWORD_PTR>(this));
}

ListColumns::View* ListColumns::Find(HWND view)
{
    for (View& each : views_)
        if (each.view == view) return &each;
    return nullptr;
}

void ListColumns::Restore(UINT dpi)
{
    dpi_ = dpi;
    chosen_ = {};
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kOrganizerKeyPath, 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return;
    RegKey key(opened);
    wchar_t buffer[600] = {};
    DWORD type = 0, size = sizeof buffer - sizeof(wchar_t);  // room for an ending the value may lack
    if (RegQueryValueExW(key.get(), kWidthsValue, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return;
    std::wstring text(buffer, wcsnlen(buffer, size / sizeof(wchar_t)));
    std::vector<std::optional<int>> saved = ChosenWidthsFromText(text, Titles(), dpi);
    for (int column = 0; column < kListColumns; ++column) chosen_[column] = saved[column];
}

void ListColumns::Save() const
{
    HKEY created = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kOrganizerKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &created, nullptr) != ERROR_SUCCESS)
        return;
    RegKey key(created);
    if (std::none_of(chosen_.begin(), chosen_.end(), [](const std::optional<int>& width) { return width.has_value(); })) {
        RegDeleteValueW(key.get(), kWidthsValue);
        return;
    }
    std::wstring text = ChosenWidthsText(Titles(), {chosen_.begin(), chosen_.end()}, dpi_);
    RegSetValueExW(key.get(), kWidthsValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void ListColumns::SetDpi(UINT dpi)
{
    if (dpi == dpi_ || !dpi) return;
    for (std::optional<int>& width : chosen_)
        if (width) width = MulDiv(*width, static_cast<int>(dpi), static_cast<int>(dpi_));
    // Until the texts are measured again in the new font.
    for (View& view : views_)
        for (int& width : view.needed) width = MulDiv(width, static_cast<int>(dpi), static_cast<int>(dpi_));
    dpi_ = dpi;
    FitAll();
}

void ListColumns::Measure(HWND view, const std::vector<FavoEntry>& entries)
{
    View* measured = Find(view);
    if (!measured) return;
    TextMeasure measure(view);
    Widths needed{};
    for (int column = 0; column < kListColumns; ++column)
        needed[column] = measure.Width(Title(column)) + Scaled(kTitlePadding, dpi_);
    int cellPadding = Scaled(kCellPadding, dpi_);
    // A column grows no further than its most, so its texts are measured until it is that
    // wide; the URL takes what is left whatever its texts.
    for (int column = 0; column < kListColumns; ++column) {
        int most = BoundsOf(KeyOfColumn(column)).most;
        if (column == UrlColumn()) continue;
        for (const FavoEntry& entry : entries) {
            if (most && needed[column] >= Scaled(most, dpi_)) break;
            needed[column] = std::max(needed[column], measure.Width(CellText(entry, column)) + cellPadding);
        }
    }
    measured->needed = needed;
    Fit(view);
}

int ListColumns::RowsNeed(HWND view, int column) const
{
    TextMeasure measure(view);
    int widest = measure.Width(Title(column)) + Scaled(kTitlePadding, dpi_);
    int rows = ListView_GetItemCount(view);
    wchar_t text[1024];
    for (int row = 0; row < rows; ++row) {
        text[0] = L'\0';
        ListView_GetItemText(view, row, column, text, static_cast<int>(std::size(text)));
        widest = std::max(widest, measure.Width(text) + Scaled(kCellPadding, dpi_));
    }
    return widest;
}

void ListColumns::Fit(HWND view)
{
    View* fitted = Find(view);
    if (!fitted) return;
    std::vector<ColumnRoom> rooms;
    for (int column = 0; column < kListColumns; ++column) {
        Bounds bounds = BoundsOf(KeyOfColumn(column));
        int wanted = std::max(fitted->needed[column], Scaled(bounds.least, dpi_));
        if (bounds.most) wanted = std::min(wanted, Scaled(bounds.most, dpi_));
        int minimum = bounds.minimum ? Scaled(bounds.minimum, dpi_) : wanted;
        if (column == UrlColumn()) wanted = minimum = Scaled(bounds.minimum, dpi_);
        rooms.push_back(ColumnRoom{wanted, minimum, chosen_[column]});
    }
    bool changed = false;
    fitting_ = true;
    // A vertical scroll bar that comes or goes with the new widths changes the room again.
    for (int pass = 0; pass < 3; ++pass) {
        RECT client = {};
        GetClientRect(view, &client);
        if (client.right <= 0) break;  // minimized: nothing to share
        std::vector<int> widths = ShareWidth(rooms, static_cast<size_t>(UrlColumn()), client.right);
        // The columns that narrow first: the sum never grows past the view meanwhile, which
        // would bring a horizontal scroll bar, and a new layout, for a moment.
        for (bool narrowing : {true, false})
            for (int column = 0; column < kListColumns; ++column) {
                int now = ListView_GetColumnWidth(view, column);
                if (now == widths[column] || (now > widths[column]) != narrowing) continue;
                ListView_SetColumnWidth(view, column, widths[column]);
                changed = true;
            }
        RECT after = {};
        GetClientRect(view, &after);
        if (after.right == client.right) break;
    }
    fitting_ = false;
    if (changed) {
        // The header and the rows are drawn anew whole: nothing of the old dividers may stay.
        InvalidateRect(ListView_GetHeader(view), nullptr, TRUE);
        InvalidateRect(view, nullptr, TRUE);
    }
}

void ListColumns::FitAll()
{
    for (View& view : views_) Fit(view.view);
}

void ListColumns::Choose(int column, int width)
{
    if (column < 0 || column >= kListColumns) return;
    chosen_[column] = std::clamp(width, Scaled(kNarrowestChosen, dpi_), Scaled(kWidestChosen, dpi_));
    FitAll();
}

void ListColumns::FollowWindow()
{
    chosen_ = {};
    FitAll();
}

LRESULT CALLBACK ListColumns::WatchHeader(HWND view, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR self)
{
    auto* columns = reinterpret_cast<ListColumns*>(self);
    const auto* from = reinterpret_cast<const NMHDR*>(lParam);
    if (message != WM_NOTIFY || !from || from->hwndFrom != ListView_GetHeader(view))
        return PassMessageOn(view, message, wParam, lParam);
    // Only the notifications below carry an NMHEADER (the header sends plain ones too). The A
    // and W forms differ only in the texts, which are not used.
    const auto* note = reinterpret_cast<const NMHEADERW*>(lParam);
    auto width = [note] { return note->pitem && (note->pitem->mask & HDI_WIDTH); };
    switch (from->code) {
    case HDN_BEGINTRACKW:
    case HDN_BEGINTRACKA:
        columns->tracking_ = true;
        columns->trackedFrom_ = ListView_GetColumnWidth(view, note->iItem);
        break;
    case HDN_ENDTRACKW:
    case HDN_ENDTRACKA: {
        LRESULT result = PassMessageOn(view, message, wParam, lParam);
        columns->tracking_ = false;
        int now = width() ? note->pitem->cxy : ListView_GetColumnWidth(view, note->iItem);
        // A click on a divider that moved nothing sets no width.
        if (now != columns->trackedFrom_) columns->Choose(note->iItem, now);
        return result;
    }
    case HDN_ITEMCHANGEDW:
    case HDN_ITEMCHANGEDA: {
        LRESULT result = PassMessageOn(view, message, wParam, lParam);
        // A width set by anyone but the fitting, out of a drag: the user's (or the program's
        // that acts for the user).
        if (width() && !columns->fitting_ && !columns->tracking_)
            columns->Choose(note->iItem, ListView_GetColumnWidth(view, note->iItem));
        return result;
    }
    case HDN_DIVIDERDBLCLICKW:
    case HDN_DIVIDERDBLCLICKA:
        // As Windows does: the column as wide as its title and the texts of its rows.
        columns->Choose(note->iItem, columns->RowsNeed(view, note->iItem));
        return 0;
    default: break;
    }
    return PassMessageOn(view, message, wParam, lParam);
}
