// Whether some process holds the write lock, found without taking it. The lock is the
// existence of a named object, and any open handle to that object keeps it alive: taking
// the lock to look, or even opening the object, would refuse a writer arriving meanwhile.
// So favo looks the name up in the object directory and opens nothing.
#pragma once

enum class LockState { free, held };

// Throws FavoFailure (failed) when the object can be neither found nor told absent.
LockState ProbeWriteLock();
