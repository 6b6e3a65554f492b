// An entry the user chose from what the window showed, looked for again in the list read
// under the lock: still there as it was, changed in place by another program, or gone.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/edit_refusal.h"
#include "core/entry.h"
#include "core/list_changes.h"

// A change of an entry that another program changed in place since the window showed it: the
// entry as the change was asked for (`seen`, `wanted`) and as it is now, from the core's
// refusal (entryChanged).
struct EntryChangedSince {
    FavoEntry seen, wanted, now;
    int row;
};
EntryChangedSince EntryChangedSinceOf(const EditRefusal& refusal);

// The entry at `row` of `now` when `now` is the list as `shown` but for that one entry's
// texts; nullopt when that entry is as shown, or the list changed in other ways too.
std::optional<FavoEntry> ChangedInPlace(const std::vector<FavoEntry>& shown, const std::vector<FavoEntry>& now,
                                         int row);

// `seen`, which the window showed at `row` of `shown`, replaced by `replacement`; refuses
// (entryChanged) when another program changed that entry in place meanwhile, and as
// WithEntryReplaced when it is gone.
ChangedList WithShownEntryReplaced(const std::vector<FavoEntry>& before, const std::vector<FavoEntry>& shown,
                                   const FavoEntry& seen, int row, const FavoEntry& replacement,
                                   const ListRef& list);

// True when the list went from `found` to `left` without `seen`, which was in it: an edit took
// that entry away, or changed it.
bool TookAway(const std::vector<FavoEntry>& found, const std::vector<FavoEntry>& left, const FavoEntry& seen);

// The entry the Edit dialog opens again with once `seen` changed to `now` meanwhile: each text
// the user changed as `typed` holds it, the others as they are now.
FavoEntry TypedOverNow(const FavoEntry& seen, const FavoEntry& typed, const FavoEntry& now);
