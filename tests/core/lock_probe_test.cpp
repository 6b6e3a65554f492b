// Looking at the write lock: every object that keeps a taker out reads as held, nothing else
// does, and looking never keeps a taker out itself.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Quentil.h"
#include "core/lock_probe.h"
#include "core/named_object_directory.h"

namespace {
// Closes the handle, if any, that a case made.
struct Made {
    HANDLE handle = nullptr;
    ~Made()
    {
        if (handle) CloseHandle(handle);
    }
};

HANDLE NoAccessMutex(const char* name)
{
    // A holder running as another user: an empty DACL grants no one anything.
    static SECURITY_DESCRIPTOR descriptor;
    static ACL acl;
    InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
    InitializeAcl(&acl, sizeof acl, ACL_REVISION);
    SetSecurityDescriptorDacl(&descriptor, TRUE, &acl, FALSE);
    SECURITY_ATTRIBUTES attributes = {sizeof attributes, &descriptor, FALSE};
    return CreateMutexA(&attributes, FALSE, name);
}

struct LookCase {
    const char* what;
    HANDLE (*make)();
    LockState expected;
};

const LookCase kLookCases[] = {
    {"no object", [] { return HANDLE(nullptr); }, LockState::free},
    {"the lock's mutex", [] { return CreateMutexA(nullptr, FALSE, "Global\\ZOLB_QUENTIL_LOCK"); }, LockState::held},
    {"its name in other case", [] { return CreateMutexA(nullptr, FALSE, "Global\\zolb_Quentil_lock"); },
     LockState::free},
    {"an event under its name", [] { return CreateEventA(nullptr, TRUE, FALSE, "Global\\ZOLB_QUENTIL_LOCK"); },
     LockState::held},
    {"a mutex no one may open", [] { return NoAccessMutex("Global\\ZOLB_QUENTIL_LOCK"); }, LockState::held},
    {"a longer name", [] { return CreateMutexA(nullptr, FALSE, "Global\\ZOLB_QUENTIL_LOCK2"); }, LockState::free},
    {"a shorter name", [] { return CreateMutexA(nullptr, FALSE, "Global\\ZOLB_QUENTIL_LOC"); }, LockState::free},
    {"the session's namespace", [] { return CreateMutexA(nullptr, FALSE, "Local\\ZOLB_QUENTIL_LOCK"); },
     LockState::free},
};

TEST(LockProbe, ReadsHeldExactlyWhenATakerIsKeptOut)
{
    for (const LookCase& c : kLookCases) {
        SCOPED_TRACE(c.what);
        Made made{c.make()};
        if (c.make != kLookCases[0].make) ASSERT_TRUE(made.handle) << "the case's object: " << GetLastError();
        EXPECT_EQ(ProbeWriteLock(), c.expected);
        // The library agrees: it takes the lock exactly when the look said free.
        LONG took = LockFavoData();
        EXPECT_EQ(took, c.expected == LockState::free ? 1 : 0);
        if (took) EXPECT_NE(UnLockFavoData(), 0);
        EXPECT_EQ(ProbeWriteLock(), c.expected) << "looking and taking left it as it was";
    }
}

// Other programs' named objects, as a desktop holds thousands of them: the look by name and
// the listing agree with each other and with the library, for each case of the table above.
TEST(LockProbe, ReadsRightAmongThousandsOfNamedObjects)
{
    std::vector<Made> others(5000);
    for (size_t i = 0; i < others.size(); ++i) {
        // Some named like the lock, to be told apart from it.
        std::string name = (i % 3 ? "Global\\other-program-event-" : "Global\\ZOLB_QUENTIL_LOCK-") + std::to_string(i);
        others[i].handle = CreateEventA(nullptr, TRUE, FALSE, name.c_str());
        ASSERT_TRUE(others[i].handle) << i << ": " << GetLastError();
    }
    for (const LookCase& c : kLookCases) {
        SCOPED_TRACE(c.what);
        Made made{c.make()};
        bool held = c.expected == LockState::held;
        EXPECT_EQ(ProbeWriteLock(), c.expected);
        EXPECT_EQ(GlobalObjectExists(L"ZOLB_QUENTIL_LOCK"), std::optional<bool>(held));
        EXPECT_EQ(GlobalObjectListed(L"ZOLB_QUENTIL_LOCK"), std::optional<bool>(held));
        LONG took = LockFavoData();
        EXPECT_EQ(took, held ? 0 : 1);
        if (took) EXPECT_NE(UnLockFavoData(), 0);
    }
    // Names of the others, found by both ways; one that is not there, by neither.
    for (const wchar_t* name : {L"other-program-event-1", L"ZOLB_QUENTIL_LOCK-4998", L"other-program-event-4999"}) {
        SCOPED_TRACE(testing::Message() << "present " << name);
        EXPECT_EQ(GlobalObjectExists(name), std::optional<bool>(true));
        EXPECT_EQ(GlobalObjectListed(name), std::optional<bool>(true));
    }
    for (const wchar_t* name : {L"other-program-event-5000", L"other-program-event-", L"OTHER-program-event-1"}) {
        SCOPED_TRACE(testing::Message() << "absent " << name);
        EXPECT_EQ(GlobalObjectExists(name), std::optional<bool>(false));
        EXPECT_EQ(GlobalObjectListed(name), std::optional<bool>(false));
    }
}

TEST(LockProbe, LookingNeverKeepsATakerOut)
{
    std::atomic<bool> stop{false};
    std::atomic<long> looks{0}, heldSeen{0};
    std::thread looker([&] {
        while (!stop) {
            if (ProbeWriteLock() == LockState::held) ++heldSeen;
            ++looks;
        }
    });
    // Take and give back until the looker has looked often enough to have met every step of
    // a take, on a loaded machine too.
    long takes = 0, refused = 0;
    ULONGLONG deadline = GetTickCount64() + 120000;
    while ((takes < 2000 || looks < 2000) && GetTickCount64() < deadline) {
        ++takes;
        if (LockFavoData() != 1) {
            ++refused;
            continue;
        }
        EXPECT_NE(UnLockFavoData(), 0);
    }
    stop = true;
    looker.join();
    EXPECT_EQ(refused, 0) << "of " << takes << " takes while another thread looked " << looks << " times";
    EXPECT_GE(looks, 2000) << "the looker ran beside the takes";
    EXPECT_GT(heldSeen, 0) << "the looker saw the lock taken";
}
}  // namespace
