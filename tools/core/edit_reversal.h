// Taking an edit back from a list that another program may have changed since: the inverse
// of the edit itself, applied to the list as it is now, with every other change kept where
// it is. Entries are known across reads as entry_identity.h tells.
//
// An entry the edit added goes, one it changed gets its texts back where it is now, and one
// it removed or moved goes back between the entries it had before and after it (a run of
// them together, between the entries around the run), found by their identity:
//  - both still there and next to each other: between them;
//  - one gone (or only a list's end on that side): next to the other one that is there;
//  - the run was the whole list: at the top;
//  - both gone, or apart (another program moved one or put entries between them): its place
//    is not clear, and the undo is refused.
// It is refused as well when an entry the edit added or changed is no longer there as the
// edit left it (taking it back would undo another program's change), or one it moved is gone.
#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "entry.h"

// One change another program made to a list, as entry_identity.h reads it.
struct ListChange {
    enum class Kind { added, removed, changed, renamed, moved };
    Kind kind = Kind::added;
    std::optional<std::string> name;     // the entry's Name now (removed: as it was)
    std::optional<std::string> oldName;  // renamed: its Name before
    friend bool operator==(const ListChange&, const ListChange&) = default;
};

// What changed from `left` to `now`, in list order: what was added, changed or renamed, then
// what was removed, then what was moved. Empty when the two hold the same texts in the same order.
std::vector<ListChange> ChangesBetween(const std::vector<FavoEntry>& left, const std::vector<FavoEntry>& now);

// Why an edit cannot be taken back, with its facts; the front end words it.
struct TakeBackRefusal {
    enum class Kind {
        entryGone,        // `entry`, which the edit wrote (or moved), is no longer in the list
        entryChanged,     // `entry`, which the edit wrote, is there with other texts
        neighboursGone,   // `entry` (first of `count`) was between `before` and `after`, both gone
        neighboursApart,  // ... which are there, but apart
    };
    Kind kind = Kind::entryGone;
    FavoEntry entry;       // as the edit left it; for the neighbours' kinds as it would go back
    bool moved = false;    // entryGone: the edit moved it rather than wrote it
    size_t count = 1;      // the neighbours' kinds: how many would go back there together
    std::optional<FavoEntry> before, after;  // its neighbours as the edit found them; nullopt: a list's end
    std::vector<ListChange> since;           // what another program changed since the edit
};

struct ChangedSinceEdit : std::runtime_error {
    explicit ChangedSinceEdit(TakeBackRefusal refusal)
        : std::runtime_error("the list changed since the edit so that it cannot be taken back"), refusal(std::move(refusal))
    {
    }
    TakeBackRefusal refusal;
};

struct TakenBack {
    std::vector<FavoEntry> entries;  // numbered 1..n
    std::vector<int> movedRows;      // the rows of `entries` that were moved back to their places
    // The rows of `entries` that were put back, moved back or given their texts back, in
    // order; where it only took entries away, the row now at the place of the first of them
    // (the last row when they were at the end); else none. A front end selects them.
    std::vector<int> touchedRows;
};

// `now` with the edit that turned `found` into `left` taken back; `moved` are the rows of
// `left` that the edit moved there, when it says (else the fewest entries moved are taken as
// those it moved). Throws ChangedSinceEdit, and changes nothing, where it is refused.
TakenBack WithEditTakenBack(const std::vector<FavoEntry>& found, const std::vector<FavoEntry>& left,
                            const std::vector<FavoEntry>& now, const std::vector<int>& moved = {});
