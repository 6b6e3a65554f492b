/*
 * Carries out the steps around a write: getting the lock, passing on warnings, checking for room
 * and adding entries one at a time. TakeWriteLock tries once and then, if a wait was asked for,
 * polls with short sleeps. RequireRoom judges the counts it is given and reads nothing itself.
 * Refusals leave as FavoFailure with an exit code for the cause, and AppendEntries also says how
 * many entries went in before the refusal.
 */
#include "writing.h"

#include <windows.h>

#include <algorithm>

#include "codepage_warning.h"
#include "failure.h"
#include "holder_note.h"
#include "list_registry.h"
#include "utf8.h"

#include "Quentil.h"

namespace {
constexpr DWORD kRetryMs = 100;

std::string Seconds(long seconds)
{
    return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

// The note is left only once the lock is won, so a failed try leaves none while another program
// holds it.
bool TakeAndSaySo(WriteLock& lock, const FrontEnd& frontEnd)
{
    if (!lock.Take()) return false;
    LeaveHolderNote(frontEnd.program, frontEnd.command);
    return true;
}

// Waits up to `limit` ms for the lock, telling the front end the seconds left before each try.
bool WaitAndTake(WriteLock& lock, DWORD limit, const FrontEnd& frontEnd)
{
    const DWORD start = GetTickCount();
    // The unsigned difference of two tick counts stays right even when GetTickCount wraps round to
    // 0 between them.
    for (DWORD elapsed = 0; elapsed < limit; elapsed = GetTickCount() - start) {
        // Adding 999 rounds up: 1 to 1000 ms left are told as 1 second, 1001 ms as 2, so the front
        // end is not told 0 while time remains.
        if (frontEnd.waiting) frontEnd.waiting(static_cast<long>((limit - elapsed + 999) / 1000));
        // The last sleep is cut to the time left, and a try follows each sleep, so the lock is
        // still tried once at the end of the limit.
        Sleep(std::min(kRetryMs, limit - elapsed));
        if (TakeAndSaySo(lock, frontEnd)) return true;
    }
    return false;
}
}  // namespace

void TakeWriteLock(WriteLock& lock, long waitSeconds, const FrontEnd& frontEnd)
{
    if (TakeAndSaySo(lock, frontEnd)) return;
    if (waitSeconds <= 0) throw FavoFailure(kExitLockHeld, kLockHeldMessage);
    bool taken = WaitAndTake(lock, static_cast<DWORD>(waitSeconds) * 1000, frontEnd);
    // This runs whether or not the lock was won, and before a failure is thrown.
    if (frontEnd.waited) frontEnd.waited();
    if (taken) return;
    throw FavoFailure(kExitLockHeld, "the write lock was still held by another program after waiting " +
                                         Seconds(waitSeconds) + "; nothing was changed. Try again when it has "
                                         "finished, or wait longer.");
}

void WarnAboutEntry(const FavoEntry& entry, const std::string& where, const FrontEnd& frontEnd)
{
    for (const std::string& warning : EntryWarnings(entry, where)) Warn(frontEnd, warning);
}

long AppendEntries(int list, const std::string& listName, const std::vector<FavoEntry>& entries)
{
    // With no entries to add, 0 is returned.
    long last = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        AddOutcome outcome = AddEntry(list, entries[i]);
        if (outcome.result == AddResult::added) {
            last = outcome.number;
            continue;
        }
        // Entries already added stay in the list, and i counts them, because the loop goes on only
        // after a success: a refusal of the third entry reports two before it.
        std::string done = i == 0 ? "no entry was added" : Entries(static_cast<long>(i)) + " before it were added";
        if (outcome.result == AddResult::listFull)
            throw FavoFailure(kExitListFull, "the list is full: it holds " + std::to_string(FAVO_MAX_ENTRIES) +
                                                 " entries, the most it takes; " + done);
        // The library writes nothing into a key that is there already: another program left a
        // gap below the count, or an entry beyond it.
        std::string number = std::to_string(outcome.number);
        if (ReadStoredKey(ListKeyPath(list) + L"\\" + WideFromUtf8(number)))
            throw FavoFailure(kExitFailed, "entry key " + number + " of list " + listName + " is there already, "
                                           "although the list counts " + Entries(outcome.number - 1) + " (another "
                                           "program left a gap or an entry beyond the count), so the library wrote "
                                           "nothing into it; " + done + "; " + SeeCheck(listName));
        throw FavoFailure(kExitFailed, "the library refused to add entry " + number +
                                           " (the registry did not take it; a partial entry may remain); " + done);
    }
    return last;
}

void RequireRoom(long kept, long added, const std::string& listName)
{
    // With a limit of 99, 98 kept and 1 added pass, while 98 and 2 are refused because the list
    // would hold 100.
    if (kept + added <= FAVO_MAX_ENTRIES) return;
    if (kept >= FAVO_MAX_ENTRIES)
        throw FavoFailure(kExitListFull, "list " + listName + " is full: it holds " + std::to_string(kept) +
                                             " entries, the most it takes is " + std::to_string(FAVO_MAX_ENTRIES) +
                                             "; nothing was changed");
    throw FavoFailure(kExitListFull, "list " + listName + " would hold " + std::to_string(kept + added) +
                                         " entries, more than " + std::to_string(FAVO_MAX_ENTRIES) +
                                         "; nothing was changed");
}
