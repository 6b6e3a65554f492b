#include "lock_probe.h"

#include <windows.h>

#include <string>

#include "failure.h"
#include "named_object_directory.h"
#include "windows_error.h"

namespace {
// The library's lock object, in the global namespace so that every session sees it.
constexpr wchar_t kLockObjectName[] = L"ZOLB_QUENTIL_LOCK";
constexpr char kLockObjectPath[] = "Global\\ZOLB_QUENTIL_LOCK";

// Where the directory cannot be listed: open the object, and close it at once.
LockState OpenToLook()
{
    HANDLE object = OpenMutexA(SYNCHRONIZE, FALSE, kLockObjectPath);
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
    throw CoreFailure(FailureKind::failed, "cannot tell whether the write lock is held: opening its object failed "
                                   "(" + WindowsErrorText(error) + ")",
                      FailedCall{FailedCall::Step::lockProbe, "", error});
}
}  // namespace

LockState ProbeWriteLock()
{
    // An object of any kind under that name keeps every taker out, whoever made it.
    if (std::optional<bool> exists = GlobalObjectExists(kLockObjectName))
        return *exists ? LockState::held : LockState::free;
    return OpenToLook();
}

bool LockLooksHeld()
{
    try {
        return ProbeWriteLock() == LockState::held;
    } catch (const CoreFailure&) {
        return true;
    }
}

bool TimeToShowChange(DWORD seenAt)
{
    return GetTickCount() - seenAt >= kLongestChangeDeferMs || !LockLooksHeld();
}
