// The machine-wide write lock: a named kernel object whose existence is the lock. It is
// held by the process whose call created it, as long as any handle to it stays open.
#pragma once
#include <windows.h>

// 1 when this call took the lock; 0 when it is held anywhere, this process included.
LONG AcquireFavoLock() noexcept;
// Result of closing this process's handle (nonzero on success); 0 when it held none.
LONG ReleaseFavoLock() noexcept;
// This process holds the lock.
bool IsFavoLockHeld() noexcept;
