// Whether some process holds the write lock, found without taking it. The lock is the
// existence of a named object, and any open handle to that object keeps it alive: taking
// the lock to look, or even opening the object, would refuse a writer arriving meanwhile.
// So the core looks the name up in the object directory and opens nothing.
#pragma once
#include <windows.h>

enum class LockState { free, held };

// Throws CoreFailure (failed) when the object can be neither found nor told absent.
LockState ProbeWriteLock();

// The same for waiting on the lock: a look that fails counts as held, since an object that
// cannot be opened keeps every writer out all the same.
bool LockLooksHeld();

// The rule of every front end that shows another program's change as it comes (the window,
// favo watch): a change seen while a writer holds the lock is shown once the lock is free (a
// rewrite deletes entries before it writes them back), or this long after it was seen at the
// latest.
inline constexpr DWORD kLongestChangeDeferMs = 500;
// Whether a change seen at `seenAt` (GetTickCount) is to be shown now.
bool TimeToShowChange(DWORD seenAt);
