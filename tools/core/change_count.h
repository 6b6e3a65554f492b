// Tests stop or fail favo at its Nth change, to show that what a command leaves then loses
// nothing. Every change to a list counts, made through the library (one call) or straight
// to the registry (one value or key):
// - with FAVO_STOP_AFTER_CHANGES=N, favo ends abruptly after its Nth change with
//   kStoppedForTestExitCode, as a crash or a kill would end it;
// - with FAVO_FAIL_AT_CHANGE=N, its Nth change fails as a refusal of the registry or the
//   library would: it is not made, and CoreFailure (failed) is thrown.
// And tests make another program write at a point of an edit: with FAVO_PAUSE_AT=POINT and
// FAVO_PAUSE_EVENTS=NAME, favo sets the event NAME-paused at that point and goes on once
// the event NAME-go is set (after ten minutes at the latest).
#pragma once
#include <windows.h>

inline constexpr UINT kStoppedForTestExitCode = 86;

// Before each change.
void BeforeChange();
// After each change.
void CountChange();
// At a point named for tests: "before-first-change" and "after-last-change" of an edit,
// "repair-copy-written" of a repair's move, "before-waited-edit" of the organizer's waiting
// edits (once it has seen the lock free, before the edit takes it), "watch-read-made" of favo
// watch (a read made, before it looks whether a change came meanwhile), "list-wait-arming" of
// a ListChangeWait's arming, twice each time (the key to watch opened; its wait registered).
void PauseForTest(const char* point);
