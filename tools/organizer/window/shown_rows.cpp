#include "window/shown_rows.h"

#include <algorithm>

ViewOrder ClickedOrder(const ViewOrder& order, EntryKey clicked)
{
    if (order.key == clicked) return {clicked, !order.descending};
    return {clicked, false};
}

ShownRows RowsToShow(const std::vector<FavoEntry>& list, const std::wstring& filter, const ViewOrder& order)
{
    ShownRows shown;
    for (size_t position : SortedPositions(list, order.key, order.descending)) {
        if (!EntryMatches(list[position], filter)) continue;
        shown.entries.push_back(list[position]);
        shown.positions.push_back(static_cast<int>(position));
    }
    return shown;
}

int RowOfPosition(const ShownRows& shown, int position)
{
    auto found = std::find(shown.positions.begin(), shown.positions.end(), position);
    return found == shown.positions.end() ? -1 : static_cast<int>(found - shown.positions.begin());
}
