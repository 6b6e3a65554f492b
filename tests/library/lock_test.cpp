// The write lock within one process and between processes.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "favo_test_support.h"

namespace {

constexpr char kLockName[] = "Global\\ZOLB_QUENTIL_LOCK";

std::wstring Holder(const std::wstring& arguments)
{
    return L"\"" + ProgramDir() + L"\\lock_holder.exe\" " + arguments;
}

class WriteLock : public ::testing::Test {
protected:
    void SetUp() override { ResetFavoState(); }
    void TearDown() override { ResetFavoState(); }
};

TEST_F(WriteLock, TakeRefuseReleaseTakeAgain)
{
    EXPECT_EQ(UnLockFavoData(), 0) << "release when not held";
    EXPECT_EQ(LockFavoData(), 1);
    EXPECT_EQ(LockFavoData(), 0) << "second take in the same process";
    EXPECT_NE(UnLockFavoData(), 0) << "the second take must not have dropped the lock";
    EXPECT_EQ(UnLockFavoData(), 0);
    EXPECT_EQ(LockFavoData(), 1);
    EXPECT_NE(UnLockFavoData(), 0);
}

TEST_F(WriteLock, ThreadsRacingForTheLockLeaveItUsable)
{
    // Many threads take and give back at once; afterwards the lock must be free and
    // takable, not stuck behind a lost handle.
    for (int round = 0; round < 20; ++round) {
        std::vector<std::thread> threads;
        LONG volatile takes = 0;
        for (int t = 0; t < 8; ++t)
            threads.emplace_back([&] {
                for (int i = 0; i < 50; ++i)
                    if (LockFavoData()) {
                        InterlockedIncrement(&takes);
                        UnLockFavoData();
                    }
            });
        for (std::thread& thread : threads) thread.join();
        EXPECT_GT(takes, 0);
        ASSERT_EQ(LockFavoData(), 1) << "round " << round;
        ASSERT_NE(UnLockFavoData(), 0);
    }
    HANDLE probe = CreateMutexA(nullptr, FALSE, kLockName);
    EXPECT_NE(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS)) << "a handle was leaked";
    CloseHandle(probe);
}

TEST_F(WriteLock, OtherProcessIsRefusedWhileHeldAndGrantedAfter)
{
    ASSERT_EQ(LockFavoData(), 1);
    EXPECT_EQ(RunAndWait(Holder(L"try")), 0u);
    EXPECT_NE(UnLockFavoData(), 0);
    EXPECT_EQ(RunAndWait(Holder(L"try")), 1u);
}

TEST_F(WriteLock, HolderInAnotherProcessBlocksThisOne)
{
    HoldingChild child(ProgramDir(), "quentil.lock_test.blocks");
    ASSERT_TRUE(child.started());
    EXPECT_EQ(LockFavoData(), 0);
    EXPECT_EQ(UnLockFavoData(), 0) << "a refused take holds nothing";
    EXPECT_EQ(child.Release(), 1u);
    EXPECT_EQ(LockFavoData(), 1);
    EXPECT_NE(UnLockFavoData(), 0);
}

TEST_F(WriteLock, KillingTheHolderFreesTheLock)
{
    HoldingChild child(ProgramDir(), "quentil.lock_test.kill");
    ASSERT_TRUE(child.started());
    EXPECT_EQ(LockFavoData(), 0);
    child.Kill();
    EXPECT_EQ(LockFavoData(), 1);
    EXPECT_NE(UnLockFavoData(), 0);
}

TEST_F(WriteLock, AnyOpenHandleToTheObjectBlocksEveryone)
{
    HANDLE foreign = CreateMutexA(nullptr, FALSE, kLockName);
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(LockFavoData(), 0);
    EXPECT_EQ(RunAndWait(Holder(L"try")), 0u);
    CloseHandle(foreign);
    EXPECT_EQ(RunAndWait(Holder(L"try")), 1u);
    EXPECT_EQ(LockFavoData(), 1);
    EXPECT_NE(UnLockFavoData(), 0);
}

TEST_F(WriteLock, AnObjectItCannotOpenAsTheLockHoldsTheName)
{
    // CreateMutexA fails on these, and the name is still taken: the lock is not this
    // process's, so nothing may be written and there is nothing to give back.
    const struct {
        const char* what;
        HANDLE (*create)();
    } objects[] = {
        {"an event", [] { return CreateEventA(nullptr, TRUE, FALSE, kLockName); }},
        {"a mutex whose security grants nobody access", [] {
             ACL empty;
             SECURITY_DESCRIPTOR descriptor;
             InitializeAcl(&empty, sizeof empty, ACL_REVISION);
             InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
             SetSecurityDescriptorDacl(&descriptor, TRUE, &empty, FALSE);
             SECURITY_ATTRIBUTES attributes = {sizeof attributes, &descriptor, FALSE};
             return CreateMutexA(&attributes, FALSE, kLockName);
         }},
    };
    for (const auto& object : objects) {
        HANDLE other = object.create();
        ASSERT_NE(other, nullptr) << object.what;
        HANDLE probe = CreateMutexA(nullptr, FALSE, kLockName);
        if (probe) CloseHandle(probe);
        ASSERT_EQ(probe, nullptr) << object.what << ": the library's own call must fail on it";

        RawSetValue(std::string(kMainListPath) + "\\1", "Name", REG_SZ, std::string("kept", 5));
        const std::string before = RawDump(kVendorPath);
        EXPECT_EQ(LockFavoData(), 0) << object.what;
        OwnedRecord record;
        SetText(record->Name, L"never written");
        EXPECT_EQ(AddFavoData(FAVO_LIST_MAIN, record.get()), 0) << object.what;
        EXPECT_EQ(RemoveAllFavoData(FAVO_LIST_MAIN), 0) << object.what;
        EXPECT_EQ(RawDump(kVendorPath), before) << object.what;
        EXPECT_EQ(UnLockFavoData(), 0) << object.what;
        EXPECT_EQ(RunAndWait(Holder(L"try")), 0u) << object.what << ": another process is refused too";

        CloseHandle(other);
        EXPECT_EQ(LockFavoData(), 1) << object.what << ": the name is free again";
        EXPECT_NE(UnLockFavoData(), 0) << object.what;
    }
}

TEST_F(WriteLock, OnlyAnObjectInTheGlobalNamespaceBlocks)
{
    // Every process here runs in one session, so only the namespaces tell a machine-wide
    // lock from a session-local one.
    const struct {
        const char* name;
        LONG take;  // what LockFavoData gives while a handle to this object is open
    } objects[] = {
        {"Global\\ZOLB_QUENTIL_LOCK", 0},
        {"Local\\ZOLB_QUENTIL_LOCK", 1},
        {"ZOLB_QUENTIL_LOCK", 1},  // a bare name lies in the session's namespace too
    };
    for (const auto& object : objects) {
        HANDLE other = CreateMutexA(nullptr, FALSE, object.name);
        ASSERT_NE(other, nullptr) << object.name;
        EXPECT_EQ(LockFavoData(), object.take) << object.name;
        EXPECT_EQ(UnLockFavoData() != 0, object.take == 1) << object.name;
        CloseHandle(other);
    }
}

TEST_F(WriteLock, UnloadingWhileHoldingKeepsTheLockTakenUntilTheProcessEnds)
{
    EXPECT_EQ(RunAndWait(Holder(L"reload")), 0u) << "the reloaded library starts free and is refused";
    EXPECT_EQ(LockFavoData(), 1) << "the process ended, so its handle is gone";
    EXPECT_NE(UnLockFavoData(), 0);
}

TEST_F(WriteLock, NoHandleIsLeftOpen)
{
    HANDLE foreign = nullptr;
    const struct {
        const char* what;
        void (*run)(HANDLE&);
    } paths[] = {
        {"take and release", [](HANDLE&) { LockFavoData(); UnLockFavoData(); }},
        {"refused second take", [](HANDLE&) { LockFavoData(); LockFavoData(); UnLockFavoData(); }},
        {"release when free", [](HANDLE&) { UnLockFavoData(); }},
        {"refused by another handle", [](HANDLE& h) {
             h = CreateMutexA(nullptr, FALSE, kLockName);
             LockFavoData();
             CloseHandle(h);
         }},
        {"counting", [](HANDLE&) { GetFavoCount(FAVO_LIST_MAIN); GetFavoCount(9); }},
    };
    for (const auto& path : paths) {
        path.run(foreign);  // warm up whatever the system allocates once
        size_t before = CountOwnHandles();
        ASSERT_GT(before, 0u) << "the system reports no handles for this process";
        for (int i = 0; i < 20; ++i) path.run(foreign);
        EXPECT_EQ(CountOwnHandles(), before) << path.what;
    }
}

}  // namespace
