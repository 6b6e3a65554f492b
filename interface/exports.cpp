// The six exported functions. Each selects its list, refuses what names no list, and hands
// over to its subsystem; writers and the lock share one process-local guard.
#include "interface/Quentil.h"
#include "interface/lists.h"
#include "lock/favo_lock.h"
#include "platform/process_guard.h"
#include "store/entries.h"

extern "C" {

LONG WINAPI GetFavoCount(LONG listType)
{
    if (!IsKnownList(listType)) return 0;
    return CountSubKeys(HKEY_CURRENT_USER, ListKeyPath(listType));
}

LONG WINAPI GetFavoData(LONG listType, FavoRecord* record)
{
    if (!record || !IsKnownList(listType)) return 0;
    return ReadFavoEntry(HKEY_CURRENT_USER, ListKeyPath(listType), record);
}

LONG WINAPI AddFavoData(LONG listType, FavoRecord* record)
{
    if (!record || !IsKnownList(listType)) return 0;
    ProcessGuard guard;  // two adds of one process must not compute the same number
    const char* path = ListKeyPath(listType);
    // The caller sees the number the entry would get, also when adding then fails.
    record->Number.lVal = CountSubKeys(HKEY_CURRENT_USER, path) + 1;
    return AddFavoEntry(HKEY_CURRENT_USER, path, record);
}

LONG WINAPI RemoveAllFavoData(LONG listType)
{
    if (!IsKnownList(listType)) return 0;
    ProcessGuard guard;
    const char* path = ListKeyPath(listType);
    LONG count = CountSubKeys(HKEY_CURRENT_USER, path);
    // Highest number first: a clear that ends early (the writer killed, say) leaves entries
    // 1..k, a list that reads, counts and clears like any other, and a reader meanwhile sees
    // a shorter list rather than one with holes. Every deletion is attempted; success only
    // when all of them succeeded.
    LONG result = count > 0 ? 1 : 0;
    for (LONG number = count; number >= 1; --number)
        if (!DeleteFavoEntry(HKEY_CURRENT_USER, path, number)) result = 0;
    return result;
}

LONG WINAPI LockFavoData(void)
{
    ProcessGuard guard;
    return AcquireFavoLock();
}

LONG WINAPI UnLockFavoData(void)
{
    ProcessGuard guard;
    return ReleaseFavoLock();
}

}  // extern "C"
