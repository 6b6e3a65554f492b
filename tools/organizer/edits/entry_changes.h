// The changes the organizer makes to a list, as plain functions from the entries read under
// the lock to the entries to write back. The user chose an entry from what the window
// showed; another program may have changed the list since, so each change first finds that
// entry again by its texts.
#pragma once
#include <string>
#include <vector>

#include "core/entry.h"

struct ChangedList {
    std::vector<FavoEntry> entries;
    int select = -1;  // the row to select once it is written back
    std::vector<int> selectMore;  // rows selected with it
};

// The row of `entries` that holds an entry with the texts of `seen`, the one nearest to
// `row` when several do; -1 when none does.
int FindEntry(const std::vector<FavoEntry>& entries, const FavoEntry& seen, int row);

// Each throws FavoFailure (usage) when `seen` is no longer in the list, and changes nothing.
ChangedList WithEntryAdded(const std::vector<FavoEntry>& before, const FavoEntry& added);
ChangedList WithEntryReplaced(const std::vector<FavoEntry>& before, const FavoEntry& seen, int row,
                              const FavoEntry& replacement, const std::string& listName);
