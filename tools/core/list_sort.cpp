// The sort of the whole list, apart from the other changes: the order of texts folds their case
// through USER32 (entry_order.h), which a program that never sorts need not import.
#include "list_changes.h"

ChangedList SortedBy(const std::vector<FavoEntry>& before, EntryKey key, bool descending)
{
    ChangedList sorted;
    for (size_t position : SortedPositions(before, key, descending)) sorted.entries.push_back(before[position]);
    for (size_t i = 0; i < sorted.entries.size(); ++i) sorted.entries[i].number = static_cast<long>(i + 1);
    return sorted;
}
