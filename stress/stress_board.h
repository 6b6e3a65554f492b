// The board that the stress processes share: a named file mapping, zeroed by the system
// when the parent creates it. Each child writes only its own tally; the holder fields are
// the independent witness of who is inside a hold of the write lock.
#pragma once
#include <windows.h>

inline constexpr int kMaxProcesses = 64;

enum StressRole : LONG { kRoleWriter = 1, kRoleReader = 2 };

// Faults planted on purpose, to show that the checks see them.
enum class Sabotage { kNone, kMixTexts, kCrashReader, kSkipLock };

struct ProcessTally {
    LONG volatile finished;  // set last, after every figure below is final
    LONG role;
    LONG rounds;          // writer: holds of the lock; reader: passes over both lists
    LONG takes;           // LockFavoData answered 1
    LONG refusals;        // LockFavoData answered 0
    LONG written;         // entries added with result 1
    LONG clears;          // lists cleared
    LONG verified;        // own entries read back exactly after the batch
    LONG entriesRead;     // entries read by a reader with result 1
    LONG partialEntries;  // entries a reader saw with later values not written yet
    LONG violations;
    LONGLONG operations;  // calls into the library
};

struct StressBoard {
    LONG volatile holder;      // id of the writer inside a hold, 0 when none
    LONG volatile insideHold;  // writers inside a hold right now: more than 1 is a violation
    LONG volatile overlaps;    // times a writer found somebody else inside
    LONG volatile writersLeft; // writers still running; readers stop when it reaches 0
    ProcessTally tally[kMaxProcesses];
};

// What a child needs to know, passed on its command line.
struct ChildOrders {
    const char* boardName;
    const char* goEventName;
    int id;  // 1-based, also the index + 1 of its tally
    StressRole role;
    int rounds;
    DWORD millis;  // time budget from the start signal
    unsigned seed;
    Sabotage sabotage;
};

// Opens the board and runs one child to its end; returns the process exit code.
int RunStressChild(const ChildOrders& orders);

// The x86 and x64 builds share one board (stress --mixed): the same layout in both.
static_assert(sizeof(ProcessTally) == 56 && sizeof(StressBoard) == 16 + kMaxProcesses * 56,
              "the board has one layout on x86 and x64");
