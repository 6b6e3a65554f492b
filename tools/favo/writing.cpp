/*
 * Supplies the steps of a writing command: read the wait, take the lock, check for room, append,
 * and hold the lock if asked. The caller owns the WriteLock and must keep it alive through
 * HoldLockIfAsked, which only blocks. Failures leave as FavoFailure with an exit code.
 * TakeWriteLock and RequireRoom throw without having touched the list, whereas AppendEntries may
 * throw after some entries are in.
 */
#include "writing.h"

#include <windows.h>

#include <algorithm>

#include "codepage_warning.h"
#include "console.h"
#include "failure.h"
#include "holder_note.h"
#include "numbers.h"

#include "Quentil.h"

namespace {
// Times 1000 this is 86,400,000 milliseconds, which fits a DWORD; TakeWriteLock relies on that.
constexpr long kLongestWait = 86400;
constexpr DWORD kRetryMs = 100;

std::string Seconds(long seconds)
{
    return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

// The one line that says favo is waiting: rewritten in place on a console as the time runs
// down, written once to a pipe or file.
class WaitingLine {
public:
    // The holder is read once, here, so the line keeps that name even if the lock changes hands
    // during the wait.
    explicit WaitingLine(long seconds) : console_(ErrIsConsole()), holder_(Holder())
    {
        if (!console_) WriteErr("favo: waiting up to " + Seconds(seconds) + " for the write lock, " + holder_ + "\n");
    }
    void Show(long secondsLeft)
    {
        if (!console_ || secondsLeft == shown_) return;
        shown_ = secondsLeft;
        // Each text covers the one before: going from 10 to 9 seconds it is one character shorter,
        // and its trailing blank lands on the old closing parenthesis.
        WriteErr("\rfavo: waiting for the write lock, " + holder_ + " (" + Seconds(secondsLeft) + " left) ");
    }
    ~WaitingLine()
    {
        // Ends the rewritten line so that the next message starts on its own; shown_ is still -1
        // when no line was begun.
        if (console_ && shown_ >= 0) WriteErr("\n");
    }

private:
    // Who holds it, as far as that can be known.
    static std::string Holder()
    {
        std::string note = ReadHolderNote();
        return note.empty() ? "which another program holds" : "which " + note + " holds";
    }

    bool console_;
    std::string holder_;
    long shown_ = -1;
};
}  // namespace

void AddWriteOptions(CLI::App* command, WriteOptions& options)
{
    command->add_option("--wait", options.wait,
                        "when another program holds the write lock, wait up to SECONDS for it (decimal, up to " +
                            std::to_string(kLongestWait) + "; default 0: give up at once)")
        ->type_name("SECONDS");
    command->add_flag("--hold", options.hold,
                      "when done, keep the write lock until a line is read from standard input or it ends "
                      "(other programs are refused meanwhile)");
}

long WaitSeconds(const WriteOptions& options)
{
    return DecimalArgument(options.wait, "--wait", 0, kLongestWait);
}

namespace {
bool TakeAndSaySo(WriteLock& lock)
{
    if (!lock.Take()) return false;
    // Left only once the lock is won, so a failed attempt does not replace the note of the program
    // that holds it.
    LeaveHolderNote();
    return true;
}
}  // namespace

void TakeWriteLock(WriteLock& lock, long waitSeconds)
{
    if (TakeAndSaySo(lock)) return;
    if (waitSeconds <= 0) throw FavoFailure(kExitLockHeld, kLockHeldMessage);
    const DWORD limit = static_cast<DWORD>(waitSeconds) * 1000;
    // GetTickCount wraps after about 49.7 days; the unsigned difference stays right across the
    // wrap.
    const DWORD start = GetTickCount();
    {
        // The inner block makes the destructor end the waiting line before the exception below is
        // thrown and its message printed.
        WaitingLine line(waitSeconds);
        for (DWORD elapsed = 0; elapsed < limit; elapsed = GetTickCount() - start) {
            // Rounds up: 1500 ms left shows as 2 seconds, and the last fraction of a second as 1,
            // not 0.
            line.Show(static_cast<long>((limit - elapsed + 999) / 1000));
            // The last sleep is cut to the time left, and an attempt follows it, so the lock is
            // tried once more at the limit.
            Sleep(std::min(kRetryMs, limit - elapsed));
            if (TakeAndSaySo(lock)) return;
        }
    }
    throw FavoFailure(kExitLockHeld, "the write lock was still held by another program after waiting " +
                                         Seconds(waitSeconds) + "; nothing was changed. Try again when it has "
                                         "finished, or wait longer.");
}

void WarnAboutEntry(const FavoEntry& entry, const std::string& where)
{
    for (const std::string& warning : EntryWarnings(entry, where)) WriteErr("favo: warning: " + warning + "\n");
}

long AppendEntries(int list, const std::vector<FavoEntry>& entries)
{
    long last = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        AddOutcome outcome = AddEntry(list, entries[i]);
        if (outcome.result == AddResult::added) {
            last = outcome.number;
            continue;
        }
        // The i entries before this one went in and stay there; nothing is taken back.
        std::string done = i == 0 ? "no entry was added" : Entries(static_cast<long>(i)) + " before it were added";
        if (outcome.result == AddResult::listFull)
            throw FavoFailure(kExitListFull, "the list is full: it holds " + std::to_string(FAVO_MAX_ENTRIES) +
                                                 " entries, the most it takes; " + done);
        throw FavoFailure(kExitFailed, "the library refused to add entry " + std::to_string(outcome.number) +
                                           " (the registry did not take it; a partial entry may remain); " + done);
    }
    // Still 0 when there were no entries to add.
    return last;
}

void RequireRoom(long kept, long added, const std::string& listName)
{
    // With the limit at 99, 97 kept and 2 added pass; 97 and 3 make 100 and are refused.
    if (kept + added <= FAVO_MAX_ENTRIES) return;
    if (kept >= FAVO_MAX_ENTRIES)
        throw FavoFailure(kExitListFull, "list " + listName + " is full: it holds " + std::to_string(kept) +
                                             " entries, the most it takes is " + std::to_string(FAVO_MAX_ENTRIES) +
                                             "; nothing was changed");
    throw FavoFailure(kExitListFull, "list " + listName + " would hold " + std::to_string(kept + added) +
                                         " entries, more than " + std::to_string(FAVO_MAX_ENTRIES) +
                                         "; nothing was changed");
}

void HoldLockIfAsked(bool hold)
{
    if (!hold) return;
    WriteErr("favo: holding the write lock; press Enter (or end the input) to give it back\n");
    WaitForLineOrEndOfInput();
    WriteErr("favo: giving the write lock back\n");
}
