// Taking an edit back from a list that another program may have changed since: the edit
// turned the entries it found into those it left, and the list now holds other entries.
// Entries are told apart by their five texts alone, since every rewrite renumbers them.
#pragma once
#include <string>
#include <vector>

#include "entry.h"
#include "failure.h"

// The refusal of WithEditTakenBack: another program changed what the edit wrote.
struct ChangedSinceEdit : FavoFailure {
    explicit ChangedSinceEdit(const std::string& message) : FavoFailure(kExitUsage, message) {}
};

// What changed from `left` to `now`, one phrase each in words for people, in list order:
// "added "Echo"", "removed "Bravo"", "changed "Bravo"" (another text of it), "renamed "Bravo"
// to "Bruno"", "moved "Alpha"". Empty when the two
// hold the same texts in the same order.
std::vector<std::string> ChangesBetween(const std::vector<FavoEntry>& left, const std::vector<FavoEntry>& now);

// `now` with the edit that turned `found` into `left` taken back, and every other change kept:
// entries the edit wrote (added, or changed into what they are) go, entries it removed or
// changed come back at their places, and entries it moved go back to their order. Throws
// ChangedSinceEdit, naming it, when an entry that the edit wrote or moved is no longer in
// `now` as the edit left it: taking the edit back would then undo another program's change.
// The result is numbered 1..n.
std::vector<FavoEntry> WithEditTakenBack(const std::vector<FavoEntry>& found, const std::vector<FavoEntry>& left,
                                         const std::vector<FavoEntry>& now);
