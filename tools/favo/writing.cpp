#include "writing.h"

#include "codepage_warning.h"
#include "console.h"
#include "failure.h"

#include "Quentil.h"

void RequireLock(const WriteLock& lock)
{
    if (!lock.taken()) throw FavoFailure(kExitLockHeld, kLockHeldMessage);
}

void WarnAboutChanges(const std::vector<FavoEntry>& entries, const std::string& what)
{
    for (size_t i = 0; i < entries.size(); ++i) {
        std::string where = entries.size() == 1 ? what : what + " " + std::to_string(i + 1);
        for (const std::string& warning : EntryWarnings(entries[i], where)) WriteErr("favo: warning: " + warning + "\n");
    }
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
        std::string done = i == 0 ? "no entry was added" : Entries(static_cast<long>(i)) + " before it were added";
        if (outcome.result == AddResult::listFull)
            throw FavoFailure(kExitListFull, "the list is full: it holds " + std::to_string(FAVO_MAX_ENTRIES) +
                                                 " entries, the most it takes; " + done);
        throw FavoFailure(kExitFailed, "the library refused to add entry " + std::to_string(outcome.number) +
                                           " (the registry did not take it; a partial entry may remain); " + done);
    }
    return last;
}

void AddHoldFlag(CLI::App* command, bool& hold)
{
    command->add_flag("--hold", hold,
                      "when done, keep the write lock until a line is read from standard input or it ends "
                      "(other programs are refused meanwhile)");
}

void HoldLockIfAsked(bool hold)
{
    if (!hold) return;
    WriteErr("favo: holding the write lock; press Enter (or end the input) to give it back\n");
    WaitForLineOrEndOfInput();
    WriteErr("favo: giving the write lock back\n");
}
