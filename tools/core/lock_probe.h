// Whether some process holds the write lock, found without taking it: the lock is the
// existence of a named object, so favo only opens that object (never creating it) and
// closes it at once. Taking the lock to look would refuse a writer arriving meanwhile.
#pragma once

enum class LockState { free, held };

// Throws FavoFailure (failed) when the object can be neither opened nor told absent.
LockState ProbeWriteLock();
