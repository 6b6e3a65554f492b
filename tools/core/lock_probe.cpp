#include "lock_probe.h"

#include <windows.h>

#include <string>

#include "failure.h"

namespace {
// The library's lock object, in the global namespace so that every session sees it.
constexpr char kLockObjectName[] = "Global\\ZOLB_QUENTIL_LOCK";
}  // namespace

LockState ProbeWriteLock()
{
    HANDLE object = OpenMutexA(SYNCHRONIZE, FALSE, kLockObjectName);
    if (object) {
        CloseHandle(object);
        return LockState::held;
    }
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return LockState::free;
    // An object that refuses us belongs to a holder running as another user.
    if (error == ERROR_ACCESS_DENIED) return LockState::held;
    // An object of another kind under that name keeps every taker out just the same.
    if (error == ERROR_INVALID_HANDLE) return LockState::held;
    throw FavoFailure(kExitFailed, "cannot tell whether the write lock is held: opening its object failed "
                                   "(Windows error " + std::to_string(error) + ")");
}
