#include "lock/favo_lock.h"

#include "platform/named_mutex.h"

namespace {
// This process's handle to the lock object, null while it does not hold the lock. Callers
// serialize access with ProcessGuard.
HANDLE g_hFavoLock = nullptr;

constexpr char kFavoLockName[] = "Global\\ZOLB_QUENTIL_LOCK";
}  // namespace

LONG AcquireFavoLock() noexcept
{
    if (g_hFavoLock) return 0;
    NamedMutex lock = CreateNamedMutex(kFavoLockName);
    if (!lock.handle) return 0;
    if (lock.existed) {
        // Somebody else's handle keeps the object alive: they hold the lock.
        CloseKernelHandle(lock.handle);
        return 0;
    }
    g_hFavoLock = lock.handle;
    return 1;
}

LONG ReleaseFavoLock() noexcept
{
    if (!g_hFavoLock) return 0;
    HANDLE held = g_hFavoLock;
    g_hFavoLock = nullptr;
    return CloseKernelHandle(held) ? 1 : 0;
}

bool IsFavoLockHeld() noexcept
{
    return g_hFavoLock != nullptr;
}
