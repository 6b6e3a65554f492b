// Which entries a list's view shows, and in which order: those the filter matches, in the
// list's order or sorted by the column whose header was clicked. Sorting the view changes
// nothing in the list; "Sort the list by" is the edit that does (core/list_changes.h).
#pragma once
#include <string>
#include <vector>

#include "core/entry.h"
#include "core/entry_order.h"

struct ViewOrder {
    EntryKey key = EntryKey::number;
    bool descending = false;
    bool InListOrder() const { return key == EntryKey::number && !descending; }
};

// A header clicked: sorted by that column, the other way round when it already is.
ViewOrder ClickedOrder(const ViewOrder& order, EntryKey clicked);

struct ShownRows {
    std::vector<FavoEntry> entries;  // one for each row, as the rows show them
    std::vector<int> positions;      // each row's position in the list
};

ShownRows RowsToShow(const std::vector<FavoEntry>& list, const std::wstring& filter, const ViewOrder& order);

// The row that shows the list's entry at `position`; -1 when the filter hides it.
int RowOfPosition(const ShownRows& shown, int position);
