// The two kinds of stress child and what they share: counted library calls and the
// reporting of violations.
#pragma once
#include <string>

#include "Quentil.h"
#include "stress_board.h"

struct ChildContext {
    StressBoard* board;
    ProcessTally* tally;
    int id;
    unsigned random;
    ULONGLONG deadline;  // GetTickCount64 value at which the child stops
    Sabotage sabotage;
};

// Counts the violation and describes the first few on stderr.
void ReportViolation(ChildContext& child, const std::string& what);
// A small linear congruential generator: cheap and the same on every run of a seed.
unsigned NextRandom(ChildContext& child);

// The library's calls, each counted as one operation.
LONG CountedCount(ChildContext& child, LONG list);
LONG CountedRead(ChildContext& child, LONG list, FavoRecord* record);
LONG CountedAdd(ChildContext& child, LONG list, FavoRecord* record);
LONG CountedClear(ChildContext& child, LONG list);
LONG CountedLock(ChildContext& child);
LONG CountedUnlock(ChildContext& child);

void RunWriter(ChildContext& child, int rounds);
void RunReader(ChildContext& child);
