// The registry wait beneath the window's listener and favo watch, at the steps of its arming:
// another program that deletes the lists' keys and makes them anew while the wait is being
// armed leaves it watching the keys of now, not deleted ones that nothing reaches again.
// Its own program: the pause points are looked up once, at the first arming.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>

#include "core/list_change_wait.h"
#include "favo_test_support.h"

namespace {
constexpr DWORD kDeadlineMs = 60000;
constexpr char kEvents[] = "quentil-list-wait-test";
const std::string kDataPath = std::string(kVendorPath) + "\\FavoritesData";
const std::string kEntryPath = std::string(kMainListPath) + "\\1";

struct Armed {
    HANDLE made = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ListChangeWait::Woken woken = ListChangeWait::Woken::failed;
};

// Arms a wait, and waits on the same thread (the registry ends a wait with its thread).
DWORD WINAPI ArmAndWait(void* armed)
{
    auto* state = static_cast<Armed*>(armed);
    ListChangeWait wait;
    SetEvent(state->made);
    state->woken = wait.Wait(nullptr, kDeadlineMs);
    return 0;
}

// Lets the thread past every pause until `until` is set; false after longer than its own wait.
bool LetPass(HANDLE paused, HANDLE go, HANDLE until)
{
    HANDLE handles[2] = {until, paused};
    for (;;) {
        DWORD woken = WaitForMultipleObjects(2, handles, FALSE, 2 * kDeadlineMs);
        if (woken == WAIT_OBJECT_0) return true;
        if (woken != WAIT_OBJECT_0 + 1) return false;
        SetEvent(go);
    }
}

TEST(ListChangeWait, WatchesTheKeysOfNowAfterTheyWereMadeAnewWhileItArmed)
{
    ASSERT_EQ(_putenv_s("FAVO_PAUSE_AT", "list-wait-arming"), 0);
    ASSERT_EQ(_putenv_s("FAVO_PAUSE_EVENTS", kEvents), 0);
    HANDLE paused = CreateEventA(nullptr, FALSE, FALSE, (std::string(kEvents) + "-paused").c_str());
    HANDLE go = CreateEventA(nullptr, FALSE, FALSE, (std::string(kEvents) + "-go").c_str());
    ASSERT_TRUE(paused && go);
    ResetFavoState();
    RawSetValue(kEntryPath, "Name", REG_SZ, std::string("A\0", 2));

    Armed armed;
    HANDLE thread = CreateThread(nullptr, 0, ArmAndWait, &armed, 0, nullptr);
    ASSERT_TRUE(thread);
    // The key to watch (the one above the lists' key) opened: the lists' key goes.
    ASSERT_EQ(WaitForSingleObject(paused, kDeadlineMs), WAIT_OBJECT_0);
    RawDeleteTree(kDataPath);
    SetEvent(go);
    // Its wait registered: the watched key goes too, and both are made anew.
    ASSERT_EQ(WaitForSingleObject(paused, kDeadlineMs), WAIT_OBJECT_0);
    ResetFavoState();
    RawSetValue(kEntryPath, "Name", REG_SZ, std::string("B\0", 2));
    SetEvent(go);
    ASSERT_TRUE(LetPass(paused, go, armed.made));

    // Armed: a change now is seen.
    RawSetValue(kEntryPath, "Name", REG_SZ, std::string("C\0", 2));
    ASSERT_TRUE(LetPass(paused, go, thread));
    EXPECT_EQ(armed.woken, ListChangeWait::Woken::changed)
        << "a change made once the wait was armed went unseen for a minute";

    CloseHandle(thread);
    for (HANDLE event : {armed.made, paused, go}) CloseHandle(event);
    ResetFavoState();
}
}  // namespace
