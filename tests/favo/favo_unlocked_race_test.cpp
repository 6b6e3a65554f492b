// A program that ignores the write lock writes an entry straight to the registry the moment a
// rewrite's mark appears, against favo set, remove and move on a 99-entry list, x86 and x64:
// in none of 30 trials each may favo report success while what that program wrote is gone.
// Either favo refuses (and keeps it), or it says that such a program changed the list.
// The trials wait for the mark itself (a registry notification on the list key), not a time.
#include <gtest/gtest.h>

#include <string>

#include "favo_lists.h"

namespace {
constexpr int kTrials = 30;
constexpr int kEntries = 99;
constexpr DWORD kMarkWaitMs = 2 * 60 * 1000;

struct Race {
    const wchar_t* command;
    int firstRewritten;  // the entries from here on are deleted and written again
};

struct Outcome {
    bool markSeen = false;
    bool markMissed = false;  // it came and went before this program could look: no race was run
    DWORD waitedMs = 0;  // until the mark was seen, or the wait gave up
    FavoRun run;
    bool kept = false;  // what the other program wrote is in the list afterwards
};

// One trial: favo starts on a fresh list; once its mark is on the list key, entry `target`'s
// Name is written without the lock.
Outcome Trial(const std::wstring& program, const Race& race, int target, const std::string& text)
{
    MakeNumberedList(kEntries);

    Outcome outcome;
    HKEY list = OpenMainList(KEY_NOTIFY | KEY_QUERY_VALUE);
    HANDLE changed = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    // Armed before favo starts, so that the mark cannot come unseen.
    RegNotifyChangeKeyValue(list, FALSE, REG_NOTIFY_CHANGE_LAST_SET, changed, TRUE);
    RunningFavo favo(race.command, program);
    const DWORD start = GetTickCount();
    while (!outcome.markSeen && GetTickCount() - start < kMarkWaitMs) {
        if (WaitForSingleObject(changed, 1000) != WAIT_OBJECT_0) {
            if (!favo.HasEnded()) continue;
            // Each value favo set had signalled the event before it could end: a favo that has
            // ended (or never started) with the event still unset brings no mark.
            if (WaitForSingleObject(changed, 0) != WAIT_OBJECT_0) break;
        }
        RegNotifyChangeKeyValue(list, FALSE, REG_NOTIFY_CHANGE_LAST_SET, changed, TRUE);
        if (HasUnfinishedMark(list)) {
            WriteNameIgnoringTheLock(target, text);
            outcome.markSeen = true;
        } else {
            // Only the mark sets values of the list key itself: it has come and gone already.
            outcome.markMissed = true;
            break;
        }
    }
    outcome.waitedMs = GetTickCount() - start;
    outcome.run = favo.Finish();
    CloseHandle(changed);
    RegCloseKey(list);
    outcome.kept = MainListHolds(text);
    return outcome;
}

void RunTrials(const std::wstring& program, const Race& race, const char* arch)
{
    int silent = 0, refused = 0, reported = 0, keptAfterSuccess = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        int span = kEntries - race.firstRewritten + 1;
        int target = race.firstRewritten + (trial * 7) % span;
        std::string text = "Raw" + std::to_string(trial);
        SCOPED_TRACE(std::string(arch) + " favo " + Utf8(race.command) + ", trial " + std::to_string(trial) +
                     ", entry " + std::to_string(target));
        Outcome outcome = Trial(program, race, target, text);
        // On a loaded machine the whole edit may pass while this program waits to run: that
        // trial raced nothing, and runs again, as often as the load makes it miss.
        for (int again = 0; outcome.markMissed && again < 30; ++again) outcome = Trial(program, race, target, text);
        ASSERT_TRUE(outcome.markSeen) << "the mark never appeared in " << outcome.waitedMs << " ms; favo's exit code "
                                      << outcome.run.code << ", its output: " << outcome.run.out << outcome.run.err;
        if (outcome.run.code == 0) {
            if (!outcome.kept) ++silent;
            else ++keptAfterSuccess;
            EXPECT_TRUE(outcome.kept) << "a success over a lost write: " << outcome.run.out;
            continue;
        }
        EXPECT_EQ(outcome.run.code, static_cast<DWORD>(kExitFailed)) << outcome.run.err;
        // "changed by a program that does not take the write lock", or "a program that does not
        // take the write lock added an entry key": either way it is named.
        EXPECT_NE(outcome.run.err.find("a program that does not take the write lock"), std::string::npos)
            << outcome.run.err;
        (outcome.kept ? refused : reported) += 1;
    }
    EXPECT_EQ(silent, 0);
    // The spread of outcomes, for whoever reads the log.
    printf("%s favo %s: %d trials, %d refused keeping the write, %d reported it, %d done after it, %d silent\n",
           arch, Utf8(race.command).c_str(), kTrials, refused, reported, keptAfterSuccess, silent);
}

const Race kSet = {L"set main 50 --name X", 50};
const Race kRemove = {L"remove main 5", 5};
const Race kMove = {L"move main 3 60", 3};

class FavoUnlockedRace : public FavoTest {};

std::wstring X64Favo()
{
    return OtherArchDir() + L"\\favo.exe";
}

TEST_F(FavoUnlockedRace, SetX86) { RunTrials(L"", kSet, "x86"); }
TEST_F(FavoUnlockedRace, RemoveX86) { RunTrials(L"", kRemove, "x86"); }
TEST_F(FavoUnlockedRace, MoveX86) { RunTrials(L"", kMove, "x86"); }
TEST_F(FavoUnlockedRace, SetX64) { RunTrials(X64Favo(), kSet, "x64"); }
TEST_F(FavoUnlockedRace, RemoveX64) { RunTrials(X64Favo(), kRemove, "x64"); }
TEST_F(FavoUnlockedRace, MoveX64) { RunTrials(X64Favo(), kMove, "x64"); }
}  // namespace
