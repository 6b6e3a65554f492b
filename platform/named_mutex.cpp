#include "platform/named_mutex.h"

NamedMutex CreateNamedMutex(const char* name) noexcept
{
    HANDLE handle = CreateMutexA(nullptr, FALSE, name);
    // GetLastError must be read straight after CreateMutexA, before any other call.
    bool existed = handle && GetLastError() == ERROR_ALREADY_EXISTS;
    return NamedMutex{handle, existed};
}

BOOL CloseKernelHandle(HANDLE handle) noexcept
{
    return CloseHandle(handle);
}
