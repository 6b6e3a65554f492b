/*
 * Holds the steps a writing edit is built from: getting the lock, checking the room, warning about
 * texts and appending entries. Failures leave through Refuse with an EditRefusal whose kind and
 * numbers the front end words. RequireRoom belongs before the first write, since AppendEntries
 * does not take back what it has added when a later entry fails.
 */
#include "writing.h"

#include <windows.h>

#include <algorithm>

#include "codepage_warning.h"
#include "edit_refusal.h"
#include "list_registry.h"

#include "Quentil.h"

namespace {
constexpr DWORD kRetryMs = 100;

bool TakeAndSaySo(WriteLock& lock, const FrontEnd& frontEnd)
{
    return lock.Take(frontEnd.program, frontEnd.command);
}

// Waits up to `limit` ms for the lock, telling the front end the seconds left before each try.
bool WaitAndTake(WriteLock& lock, DWORD limit, const FrontEnd& frontEnd)
{
    // Unsigned subtraction keeps the elapsed time right even when the tick counter wraps round to
    // 0 during the wait.
    const DWORD start = GetTickCount();
    for (DWORD elapsed = 0; elapsed < limit; elapsed = GetTickCount() - start) {
        // Rounded up, so 4001 ms left is told as 5 seconds and the last millisecond still as 1,
        // not 0.
        if (frontEnd.waiting) frontEnd.waiting(static_cast<long>((limit - elapsed + 999) / 1000));
        // The last sleep is cut to the time left, so the final try comes at about the limit.
        Sleep(std::min(kRetryMs, limit - elapsed));
        if (TakeAndSaySo(lock, frontEnd)) return true;
    }
    return false;
}

EditRefusal Refusal(RefusalKind kind, const ListRef& list)
{
    EditRefusal refusal;
    refusal.kind = kind;
    refusal.list = list.name;
    return refusal;
}
}  // namespace

void TakeWriteLock(WriteLock& lock, long waitSeconds, const FrontEnd& frontEnd)
{
    // The first try comes before any waiting, so a free lock causes no waiting message.
    if (TakeAndSaySo(lock, frontEnd)) return;
    bool taken = false;
    if (waitSeconds > 0) {
        taken = WaitAndTake(lock, static_cast<DWORD>(waitSeconds) * 1000, frontEnd);
        // Called whether or not the lock was won, and before a refusal, so the front end can end
        // its waiting display first.
        if (frontEnd.waited) frontEnd.waited();
    }
    if (taken) return;
    EditRefusal refusal;
    refusal.kind = RefusalKind::lockHeld;
    refusal.waitedSeconds = std::max(0L, waitSeconds);
    Refuse(refusal);
}

void WarnAboutEntry(const FavoEntry& entry, long number, const std::string& from, const FrontEnd& frontEnd)
{
    for (const TextWarning& warning : EntryWarnings(entry, number, from)) Warn(frontEnd, warning);
}

long AppendEntries(const ListRef& list, const std::vector<FavoEntry>& entries)
{
    // Stays 0 when there are no entries to add.
    long last = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        AddOutcome outcome = AddEntry(list.number, entries[i]);
        if (outcome.result == AddResult::added) {
            last = outcome.number;
            continue;
        }
        EditRefusal refusal = Refusal(RefusalKind::failed, list);
        refusal.addRefused = true;
        // The index equals the number of entries already added, as the loop goes on only after a
        // success.
        refusal.added = static_cast<long>(i);
        if (outcome.result == AddResult::listFull) {
            refusal.kind = RefusalKind::full;
            refusal.count = FAVO_MAX_ENTRIES;
            refusal.limit = FAVO_MAX_ENTRIES;
            Refuse(refusal);
        }
        // The library writes nothing into a key that is there already: another program left a
        // gap below the count, or an entry beyond it.
        refusal.number = outcome.number;
        // The number tried is taken as one past the count: a failure at entry 5 means the list
        // counts 4.
        refusal.count = outcome.number - 1;
        if (ReadStoredKey(list.keyPath + L"\\" + std::to_wstring(outcome.number))) refusal.kind = RefusalKind::keyInTheWay;
        Refuse(refusal);
    }
    return last;
}

void RequireRoom(long kept, long added, const ListRef& list)
{
    // With a limit of 99, 97 kept and 2 added still fit; 3 added are refused.
    if (kept + added <= FAVO_MAX_ENTRIES) return;
    EditRefusal refusal = Refusal(RefusalKind::full, list);
    refusal.count = kept;
    refusal.added = added;
    refusal.limit = FAVO_MAX_ENTRIES;
    Refuse(refusal);
}
