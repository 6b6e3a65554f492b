// Which entry of one read of a list is which entry of a later read of it. Every rewrite
// renumbers the entries and another program may change them between the two reads, so an
// entry is known neither by its number nor by its texts alone, but by what it holds and
// where it sits:
//  1. The same five texts: the same entry. The longest run of such entries that both reads
//     hold in the same order stays in place; the others of equal texts moved.
//  2. Else an entry between the same two entries of that run (or between one of them and an
//     end of the list) that shares a text with one of the earlier read there: that entry,
//     with some of its texts changed in place. Where several
//     could be, the pairing that keeps their order and shares the most texts.
//  3. Else an entry that shares its Name, Path or URL with one entry of the earlier read, and
//     that one with it alone: that entry, moved and changed.
//  4. Else the only entry between the same two entries of the run in both reads (not at an
//     end of the list, where another program's additions go): that entry, every text changed.
//  5. Else none: the entry counts as removed, and the other one as added.
#pragma once
#include <vector>

#include "entry.h"

struct EntryAlignment {
    std::vector<int> laterOf;    // for each entry of the earlier read: its index in the later one, -1 when gone
    std::vector<int> earlierOf;  // for each entry of the later read: its index in the earlier one, -1 when new
    std::vector<bool> moved;     // for each entry of the earlier read: found again out of the run kept in order
};

struct AlignmentRules {
    // Indices of the later read whose entries are known to have moved (the rows an editor
    // moved): they are kept out of the run in order, so that a swap of two neighbours is
    // read as the move that was made.
    std::vector<int> movedInLater;
    // Whether rule 4 holds: for the words that say what another program changed, where a
    // rename of an entry that holds nothing but a Name is far likelier than a removal and an
    // addition at the same place, and for the rows an edit wrote itself; not for finding
    // entries to put back, which it would misplace when it errs.
    bool byPlaceAlone = true;
};

// Equal Name, CabiPath, Path, URL and TAG (the number is not compared).
bool SameTexts(const FavoEntry& a, const FavoEntry& b);

EntryAlignment AlignEntries(const std::vector<FavoEntry>& earlier, const std::vector<FavoEntry>& later,
                            const AlignmentRules& rules = {});
