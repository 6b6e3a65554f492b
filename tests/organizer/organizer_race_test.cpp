// The window's Delete on row 5 of a list of 99 entries (or 96), while a program that ignores
// the write lock writes an entry straight to the registry the moment the rewrite's mark
// appears: in none of 30 trials, with the x86 window and with the x64 one, may the window go
// on as if all were well while what that program wrote is gone. The trials wait for the mark
// itself (a registry notification on the list key), not a time.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "favo_lists.h"
#include "organizer_driver.h"

namespace {
constexpr int kTrials = 30;  // per window, in two tests that run side by side
constexpr int kTrialsPerTest = kTrials / 2;
constexpr int kEntries = 99;

bool HasMark()
{
    HKEY list = OpenMainList(KEY_QUERY_VALUE);
    bool marked = HasUnfinishedMark(list);
    if (list) RegCloseKey(list);
    return marked;
}

// The list made anew, and the window showing it with row 5 selected. Each new list is 3
// entries longer or shorter than the one before, so that a window still showing the last
// list, or what an edit of it left, is not taken for one showing the new one; only counts are
// read, which a ListView gives in either architecture (an x86 program cannot read an x64
// one's rows).
void ShowNewList(const Organizer& organizer, HWND view, int& made)
{
    int count = ++made % 2 ? kEntries : kEntries - 3;
    MakeNumberedList(count);
    if (WaitUntil([&] { return RowCount(view) == count; })) {
        ASSERT_TRUE(organizer.Settle());
        SelectRowOf(view, 4);
        return;
    }
    // Which part let it go unseen: a change the window knew of but never showed would be
    // shown at the next tick of its lock timer; one it never knew of would not.
    int rows = RowCount(view);
    LONG stored = GetFavoCount(FAVO_LIST_MAIN);
    organizer.TickLockTimer();
    FAIL() << "the window did not show the new list: " << rows << " rows, not " << count << " (the list holds "
           << stored << "; after a tick of the window's lock timer it shows " << RowCount(view) << ")";
}

class OrganizerRace : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseTestDisplay()) << "no test display: run it through ctest, which gives it an X display of its own";
        ResetFavoState();
        DeleteKeptBackups();
    }
    void TearDown() override
    {
        ResetFavoState();
        DeleteKeptBackups();
    }
};

// Trials `first`… of one window; the window started from `folder` ("" for the one beside this
// program).
void RunTrials(const std::wstring& folder, const char* build, int first)
{
    Organizer organizer(folder);
    ASSERT_TRUE(organizer.window()) << "no " << build << " window";
    HWND view = organizer.MainList();
    int silent = 0, told = 0, done = 0, made = 0;
    for (int trial = first; trial < first + kTrialsPerTest; ++trial) {
        int target = 5 + (trial * 7) % (kEntries - 7);  // within the shorter lists too
        std::string text = "Raw" + std::to_string(trial);
        SCOPED_TRACE("trial " + std::to_string(trial) + ", entry " + std::to_string(target));

        bool marked = false;
        // On a loaded machine the whole edit may pass while this program waits to run: that
        // trial raced nothing, and runs again, as often as the load makes it miss.
        for (int attempt = 0; !marked && attempt < 30; ++attempt) {
            ShowNewList(organizer, view, made);
            if (::testing::Test::HasFatalFailure()) return;
            HKEY list = OpenMainList(KEY_NOTIFY);
            HANDLE changed = CreateEventW(nullptr, FALSE, FALSE, nullptr);
            // Armed before the edit starts, so that the mark cannot come unseen.
            RegNotifyChangeKeyValue(list, FALSE, REG_NOTIFY_CHANGE_LAST_SET, changed, TRUE);
            PostMessageW(organizer.window(), WM_COMMAND, MAKEWPARAM(IDM_REMOVE, 0), 0);
            for (DWORD start = GetTickCount(); GetTickCount() - start < kShortWaitMs;) {
                if (WaitForSingleObject(changed, 1000) != WAIT_OBJECT_0) continue;
                RegNotifyChangeKeyValue(list, FALSE, REG_NOTIFY_CHANGE_LAST_SET, changed, TRUE);
                // Only the mark sets values of the list key itself: without it, it has come and gone.
                if (HasMark()) {
                    WriteNameIgnoringTheLock(target, text);
                    marked = true;
                }
                break;
            }
            CloseHandle(changed);
            RegCloseKey(list);
            if (!marked) {
                // The edit has run to its end unraced: once the window takes a message again, it
                // has opened no box.
                ASSERT_TRUE(organizer.Settle());
                ASSERT_FALSE(organizer.HasDialog(L"Favorites Organizer"))
                    << Utf8(organizer.AnswerMessageBox(IDOK));
            }
        }
        ASSERT_TRUE(marked) << "the mark never appeared";

        // Done once the mark is gone, or refused with the message box of an edit stopped halfway.
        // One wait for both, so that a box coming between two waits is still the one awaited.
        HWND box = organizer.WaitForDialog(L"Favorites Organizer", kShortWaitMs, [] { return !HasMark(); });
        ASSERT_TRUE(box || !HasMark()) << "the edit neither ended nor said why";
        // Without the mark the rewrite is over, but its box may still be to come: the window
        // opens it within the same message, so once it takes another one the box is there, or
        // none comes.
        if (!box) ASSERT_TRUE(organizer.Settle());
        std::wstring said = box || organizer.HasDialog(L"Favorites Organizer") ? organizer.AnswerMessageBox(IDOK)
                                                                               : L"(no message box)";
        if (said == L"(no message box)") {
            ++done;
            if (!MainListHolds(text)) ++silent;
            EXPECT_TRUE(MainListHolds(text)) << "the Delete went on over the other program's write";
            continue;
        }
        ++told;
        EXPECT_NE(said.find(L"does not take the write lock"), std::wstring::npos) << Utf8(said);
        EXPECT_FALSE(HasMark() && said.find(L"stopped halfway") == std::wstring::npos) << Utf8(said);
    }
    EXPECT_EQ(silent, 0);
    printf("%s window Delete: trials %d to %d, %d told, %d done, %d silent\n", build, first,
           first + kTrialsPerTest - 1, told, done, silent);
}

TEST_F(OrganizerRace, DeleteNeverLosesAWriteOfAProgramThatIgnoresTheLockWithoutAWord)
{
    RunTrials(L"", "x86", 0);
}

TEST_F(OrganizerRace, DeleteNeverLosesItInTheLaterTrialsEither)
{
    RunTrials(L"", "x86", kTrialsPerTest);
}

TEST_F(OrganizerRace, TheX64WindowsDeleteNeverLosesItWithoutAWordEither)
{
    RunTrials(OtherArchDir(), "x64", 0);
}

TEST_F(OrganizerRace, TheX64WindowsDeleteNeverLosesItInTheLaterTrialsEither)
{
    RunTrials(OtherArchDir(), "x64", kTrialsPerTest);
}
}  // namespace
