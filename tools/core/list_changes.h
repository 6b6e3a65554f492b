// The changes the front ends make to a list, as plain functions from the entries read under
// the lock to the entries to write back: one function is one edit, written once and undone
// once. An entry picked by a user (in the window, from what it showed) is found again by its
// texts, since another program may have changed the list since; one named by its number (favo)
// is taken at that number. Each refuses with an EditRefused (edit_refusal.h), changing nothing.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "entry.h"
#include "entry_order.h"
#include "list_ref.h"

struct ChangedList {
    // favo's changes by number keep each entry's number in the list as read (so that a refusal
    // names it as the user finds it); the others number the new list 1..n.
    std::vector<FavoEntry> entries;
    int select = -1;                 // the row to select once it is written back
    std::vector<int> selectMore;     // rows selected with it
    int rewritten = -1;              // the row whose entry the change gave other texts in place (set, edit)
};

// Refuses (noSuchEntry) unless the entries hold one numbered `number`.
void RequireEntry(const std::vector<FavoEntry>& entries, long number, const ListRef& list);

// By number, as favo names them (1..n; each refuses noSuchEntry):
// entry `number` with the texts of `texts` that are given (`set`), and those of `unset` taken away;
ChangedList WithTextsSet(const std::vector<FavoEntry>& before, long number, const FavoEntry& given,
                         const std::vector<std::optional<std::string> FavoEntry::*>& unset, const ListRef& list);
// entry `from` moved to `to`, the others keeping their order;
ChangedList WithEntryMovedTo(const std::vector<FavoEntry>& before, long from, long to, const ListRef& list);
// entry `number` taken out, the rest renumbered.
ChangedList WithoutEntryNumbered(const std::vector<FavoEntry>& before, long number, const ListRef& list);
// `added` after the entries (an import), or in their place with `replace`.
ChangedList WithEntriesAppended(const std::vector<FavoEntry>& before, const std::vector<FavoEntry>& added,
                                bool replace);

// An entry the user chose: its row in the list as the window read it, and its texts.
struct PickedEntry {
    int row;
    FavoEntry seen;
};

// The row of `entries` that holds an entry with the texts of `seen`, the one nearest to
// `row` when several do; -1 when none does.
int FindEntry(const std::vector<FavoEntry>& entries, const FavoEntry& seen, int row);

// The selection's rows once each is found again in `before`, in list order; refuses
// (entryGone) naming the first one that is no longer in the list.
std::vector<int> FindPicked(const std::vector<FavoEntry>& before, const std::vector<PickedEntry>& picked,
                            const ListRef& list);

// In the results, `select` and `selectMore` are the rows of the entries picked, moved or added.
ChangedList WithEntryAdded(const std::vector<FavoEntry>& before, const FavoEntry& added);
ChangedList WithEntryReplaced(const std::vector<FavoEntry>& before, const FavoEntry& seen, int row,
                              const FavoEntry& replacement, const ListRef& list);
ChangedList WithoutEntries(const std::vector<FavoEntry>& before, const std::vector<PickedEntry>& picked,
                           const ListRef& list);
// `added` go in at row `at` (clamped to the list), in their order.
ChangedList WithEntriesInserted(const std::vector<FavoEntry>& before, const std::vector<FavoEntry>& added, int at);
// The picked entries move one row up (by -1) or down (by 1) together; refused (atEnd) when one
// of them is at that end of the list already.
ChangedList WithEntriesShifted(const std::vector<FavoEntry>& before, const std::vector<PickedEntry>& picked, int by,
                               const ListRef& list);
// The picked entries go, in their order, to rows `to`, `to` + 1 ... of the list they leave
// (`to` clamped so that they fit), as one entry moved to row `to` ends there.
ChangedList WithEntriesMovedTo(const std::vector<FavoEntry>& before, const std::vector<PickedEntry>& picked, int to,
                               const ListRef& list);
// The whole list in the order of `key` (no text last), written as the list's order.
ChangedList SortedBy(const std::vector<FavoEntry>& before, EntryKey key, bool descending);
