/*
 * Each change copies the list, alters the copy and passes it through Numbered, so the input stays
 * untouched and the result is numbered without gaps. A replacement first goes through RowOf, which
 * finds the seen entry by its texts or throws before anything is copied.
 */
#include "edits/entry_changes.h"

#include <algorithm>
#include <cstdlib>

#include "core/failure.h"

namespace {
// Takes `a` by value to overwrite its number: entries that differ only in their number count as
// the same.
bool SameTexts(FavoEntry a, const FavoEntry& b)
{
    a.number = b.number;
    return a == b;
}

// Numbers 1..n in order, as the library gives them when the list is written back.
ChangedList Numbered(std::vector<FavoEntry> entries, int select)
{
    for (size_t i = 0; i < entries.size(); ++i) entries[i].number = static_cast<long>(i + 1);
    return {std::move(entries), select, {}};
}

int RowOf(const std::vector<FavoEntry>& before, const FavoEntry& seen, int row, const std::string& listName)
{
    int found = FindEntry(before, seen, row);
    if (found < 0)
        throw FavoFailure(kExitUsage, "the entry \"" + seen.name.value_or("") + "\" is no longer in list " +
                                          listName + ": another program changed the list. Nothing was changed.");
    return found;
}
}  // namespace

// With equal entries at rows 1 and 3 and `row` 2, both are one away; the strict comparison keeps
// the earlier, row 1.
int FindEntry(const std::vector<FavoEntry>& entries, const FavoEntry& seen, int row)
{
    int best = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        int distance = std::abs(static_cast<int>(i) - row);
        if (SameTexts(entries[i], seen) && (best < 0 || distance < std::abs(best - row))) best = static_cast<int>(i);
    }
    return best;
}

ChangedList WithEntryAdded(const std::vector<FavoEntry>& before, const FavoEntry& added)
{
    std::vector<FavoEntry> after = before;
    after.push_back(added);
    // The old size is the new last row: added to three entries, it is selected at row 3 and
    // numbered 4.
    return Numbered(std::move(after), static_cast<int>(before.size()));
}

ChangedList WithEntryReplaced(const std::vector<FavoEntry>& before, const FavoEntry& seen, int row,
                              const FavoEntry& replacement, const std::string& listName)
{
    int at = RowOf(before, seen, row, listName);
    std::vector<FavoEntry> after = before;
    after[static_cast<size_t>(at)] = replacement;
    return Numbered(std::move(after), at);
}
