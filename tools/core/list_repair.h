// Repair of a list key, for favo repair and the organizer alike: renumbers the entry keys into
// 1..n, copying every value byte for byte, after saving a backup that RestoreList puts back
// exactly; with removeForeign it also deletes the keys that are not entries.
//
// Every step copies before it deletes, and an entry being moved carries a mark saying how
// far its move got, so a repair stopped at any point has lost nothing, and the next one
// first finishes or undoes the move that was under way. A stopped edit comes first, and
// alone: the list goes back from that edit's backup.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "front_end.h"
#include "list_findings.h"
#include "list_registry.h"

struct RepairStep {
    std::string kind;  // steps of one kind are counted together: "entries moved"
    std::string text;  // "moved entry 3 to 2"
};

// The kinds of the steps that take an entry out of the list (its texts stay in the backup):
// one past the 99 a list holds, and one that putting back a stopped edit's list drops.
inline constexpr char kEntriesDeletedPastLimit[] = "entries deleted past 99";
inline constexpr char kEntriesDropped[] = "entries dropped";

enum class RepairOutcome {
    clean,          // nothing was wrong
    nothingToDo,    // the findings are none that repair changes; nothing was changed
    stoppedEdit,    // a stopped edit was finished or undone (stoppedEdit says how)
    repaired,
};

struct RepairReport {
    RepairOutcome outcome = RepairOutcome::clean;
    std::vector<Finding> found;     // what the list held before
    std::string backup;             // the list as it was, when anything changed
    std::string stoppedEdit;        // for stoppedEdit: what was done, one line
    std::vector<RepairStep> steps;  // for repaired: each step in turn
    std::optional<StoredKey> after; // the list key afterwards
    long entries = 0;               // entry keys afterwards
};

// Repairs the list under the write lock that the caller holds. Throws CoreFailure (failed)
// when the registry refuses a change: what was done so far loses nothing, and a repair run
// again goes on.
RepairReport RepairList(int list, const std::string& listName, bool removeForeign, const FrontEnd& frontEnd);
