// The changes made to several entries at once (the selection, the clipboard, a sort) as
// plain functions from the entries read under the lock to those to write, like
// entry_changes.h: one function is one edit, so it is written once and undone once.
#pragma once
#include <string>
#include <vector>

#include "core/entry.h"
#include "core/entry_order.h"
#include "edits/entry_changes.h"

// An entry the user chose: its row in the list as the window read it, and its texts.
struct PickedEntry {
    int row;
    FavoEntry seen;
};

// The selection's rows once each is found again in `before`, in list order; throws
// FavoFailure (usage) naming the first one that is no longer in the list.
std::vector<int> FindPicked(const std::vector<FavoEntry>& before, const std::vector<PickedEntry>& picked,
                            const std::string& listName);

// In the results, `select` and `selectMore` are the rows of the entries picked, moved or added.
ChangedList WithoutEntries(const std::vector<FavoEntry>& before, const std::vector<PickedEntry>& picked,
                           const std::string& listName);
// `added` go in at row `at` (clamped to the list), in their order.
ChangedList WithEntriesInserted(const std::vector<FavoEntry>& before, const std::vector<FavoEntry>& added, int at);
// The picked entries move one row up (by -1) or down (by 1) together; refused when one of
// them is at that end of the list already.
ChangedList WithEntriesShifted(const std::vector<FavoEntry>& before, const std::vector<PickedEntry>& picked, int by,
                               const std::string& listName);
// The picked entries go, in their order, to rows `to`, `to` + 1 ... of the list they leave
// (`to` clamped so that they fit), as one entry moved to row `to` ends there.
ChangedList WithEntriesMovedTo(const std::vector<FavoEntry>& before, const std::vector<PickedEntry>& picked, int to,
                               const std::string& listName);
// The whole list in the order of `key` (no text last), written as the list's order.
ChangedList SortedBy(const std::vector<FavoEntry>& before, EntryKey key, bool descending);
