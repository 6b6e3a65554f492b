// The organizer's change listener on its own: from the moment it is made, every change to
// the lists reaches its window, also one made at that very moment.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "system/change_listener.h"
#include "core/list_change_wait.h"
#include "favo_test_support.h"

namespace {
constexpr UINT kChanged = WM_APP + 7;

// Waits for the listener's message to the window; false after `ms`.
bool WaitForChangeMessage(HWND window, DWORD ms)
{
    const DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        if (PeekMessageW(&message, window, kChanged, kChanged, PM_REMOVE)) return true;
        DWORD waited = GetTickCount() - start;
        if (waited >= ms) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - waited, QS_POSTMESSAGE);
    }
}

void DropChangeMessages(HWND window)
{
    MSG message;
    while (PeekMessageW(&message, window, kChanged, kChanged, PM_REMOVE)) {
    }
}

// One entry in the main list and a message-only window for the listener to tell; each round
// drops what earlier rounds told.
class ChangeListenerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetFavoState();
        RawSetValue(entry_, "Name", REG_SZ, std::string("A\0", 2));
        window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_TRUE(window) << GetLastError();
    }
    void TearDown() override
    {
        if (window) DestroyWindow(window);
        ResetFavoState();
    }
    void StartRound() { DropChangeMessages(window); }
    void Change(int round) { RawSetValue(entry_, "Name", REG_SZ, "round " + std::to_string(round) + '\0'); }

    HWND window = nullptr;

private:
    const std::string entry_ = std::string(kMainListPath) + "\\1";
};

TEST_F(ChangeListenerTest, SeesAChangeMadeTheMomentItIsMade)
{
    // Each round a new listener, and a change at once: one made before its wait is armed would
    // never be told.
    for (int round = 0; round < 50 && !HasFailure(); ++round) {
        StartRound();
        ChangeListener listener(window, kChanged);
        Change(round);
        EXPECT_TRUE(WaitForChangeMessage(window, 60000))
            << "round " << round << ": no message within a minute for the change made as the listener was made";
    }
}

// The window starts its listener without waiting for it, and reads the lists once it watches:
// a change made after watching() is set is told.
TEST_F(ChangeListenerTest, SeesEveryChangeOnceItSaysItWatches)
{
    for (int round = 0; round < 50 && !HasFailure(); ++round) {
        StartRound();
        ChangeListener listener(ChangeListener::Start::dontWait);
        listener.SendTo(window, kChanged);
        ASSERT_TRUE(listener.watching());
        ASSERT_EQ(WaitForSingleObject(listener.watching(), 60000), WAIT_OBJECT_0) << "round " << round;
        Change(round);
        EXPECT_TRUE(WaitForChangeMessage(window, 60000))
            << "round " << round << ": no message within a minute for the change made once it watched";
    }
}

// The window's listener watches before the window is there, while the lists are read for its
// first showing: a change seen then is told once it has its window.
TEST_F(ChangeListenerTest, TellsAChangeMadeBeforeItHadAWindow)
{
    for (int round = 0; round < 20 && !HasFailure(); ++round) {
        StartRound();
        ChangeListener listener;
        ListChangeWait seen;
        Change(round);
        // The registry has told of the change, so the listener's thread is woken too, most
        // rounds before the window is given.
        ASSERT_EQ(seen.Wait(nullptr, 60000), ListChangeWait::Woken::changed) << "round " << round;
        listener.SendTo(window, kChanged);
        EXPECT_TRUE(WaitForChangeMessage(window, 60000))
            << "round " << round << ": no message within a minute for the change made before the window was given";
    }
}
}  // namespace
