// The named kernel object behind the write lock.
#pragma once
#include <windows.h>

struct NamedMutex {
    HANDLE handle;  // null when the object could be neither created nor opened
    bool existed;   // the object was there before this call
};

// Creates (or opens) a mutex of that name, not owned, with default security.
NamedMutex CreateNamedMutex(const char* name) noexcept;
// Closes a kernel handle; nonzero on success.
BOOL CloseKernelHandle(HANDLE handle) noexcept;
