// A writer killed while it holds the lock: the lock comes free, what it left is counted, and
// the next holder clears and adds as if nothing had happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "favo_test_support.h"

namespace {

const char* const kValueNames[] = {"Name", "CabiPath", "Path", "URL", "TAG"};

// The values an entry holds (the registry lists them in an order of its own).
std::set<std::string> ValuesOf(LONG number)
{
    std::vector<std::string> names = RawValueNames(std::string(kMainListPath) + "\\" + std::to_string(number));
    return std::set<std::string>(names.begin(), names.end());
}

// The first `count` values in the order adding writes them.
std::set<std::string> FirstValues(size_t count)
{
    return std::set<std::string>(kValueNames, kValueNames + count);
}

// A fault_writer child; killed when the test is done with it.
class Writer {
public:
    Writer(const std::wstring& arguments, const std::string& eventName)
        : event_(CreateEventA(nullptr, TRUE, FALSE, eventName.c_str())),
          child_(L"\"" + ProgramDir() + L"\\fault_writer.exe\" " + arguments)
    {
    }
    ~Writer()
    {
        child_.Kill();
        CloseHandle(event_);
    }
    // True when the child signalled; false when it ended or went silent first.
    bool WaitForSignal()
    {
        if (!child_.started()) return false;
        HANDLE both[] = {event_, child_.handle()};
        return WaitForMultipleObjects(2, both, FALSE, kChildWaitMs) == WAIT_OBJECT_0;
    }
    DWORD ExitCode() const { return child_.ExitCode(); }
    void Kill() { child_.Kill(); }

private:
    HANDLE event_;
    ChildProcess child_;  // started after the event it signals
};

LONG AddNamed(const wchar_t* name)
{
    OwnedRecord record;
    SetText(record->Name, name);
    SetText(record->TAG, L"after");
    return AddFavoData(FAVO_LIST_MAIN, record.get()) ? record->Number.lVal : 0;
}

// The next holder's work must go through: take, clear everything, add 1 and 2, read them.
void NextHolderClearsAndAdds()
{
    ASSERT_EQ(LockFavoData(), 1) << "the killed writer's lock must be free";
    const LONG left = GetFavoCount(FAVO_LIST_MAIN);
    EXPECT_EQ(RemoveAllFavoData(FAVO_LIST_MAIN), left > 0 ? 1 : 0);
    EXPECT_EQ(GetFavoCount(FAVO_LIST_MAIN), 0);
    EXPECT_EQ(AddNamed(L"one"), 1);
    EXPECT_EQ(AddNamed(L"two"), 2);
    OwnedRecord read;
    read->Number.lVal = 2;
    ASSERT_EQ(GetFavoData(FAVO_LIST_MAIN, read.get()), 1);
    EXPECT_EQ(TextOf(read->Name), L"two");
    EXPECT_EQ(TextOf(read->TAG), L"after");
    EXPECT_EQ(RawSubKeyNames(kMainListPath), (std::vector<std::string>{"1", "2"}));
    EXPECT_NE(UnLockFavoData(), 0);
}

class KilledWriter : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { ResetFavoState(); }
    void TearDown() override { ResetFavoState(); }
};

TEST_P(KilledWriter, MidAddLeavesACountedPartialEntryAndAFreeLock)
{
    const int poisoned = GetParam();  // the slot whose text the library faults on
    ASSERT_EQ(LockFavoData(), 1);
    ASSERT_EQ(AddNamed(L"before 1"), 1);
    ASSERT_EQ(AddNamed(L"before 2"), 2);
    ASSERT_NE(UnLockFavoData(), 0);

    const std::string event = "quentil.fault_test.stuck";
    Writer writer(L"stuck " + std::to_wstring(poisoned) + L" " + std::wstring(event.begin(), event.end()), event);
    ASSERT_TRUE(writer.WaitForSignal()) << "the writer ended with " << writer.ExitCode()
                                        << " before it stopped inside the add";

    // Stuck inside the add: the lock is held and the entry is half written.
    EXPECT_EQ(LockFavoData(), 0);
    EXPECT_EQ(GetFavoCount(FAVO_LIST_MAIN), 3);
    EXPECT_EQ(ValuesOf(3), FirstValues(poisoned));

    writer.Kill();
    EXPECT_EQ(GetFavoCount(FAVO_LIST_MAIN), 3) << "the partial entry stays and is counted";
    OwnedRecord read;
    read->Number.lVal = 3;
    ASSERT_EQ(GetFavoData(FAVO_LIST_MAIN, read.get()), 1);
    VARIANT* slots[] = {&read->Name, &read->CabiPath, &read->Path, &read->URL, &read->TAG};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(slots[i]->vt, i < poisoned ? VT_BSTR : VT_NULL) << kValueNames[i];
    NextHolderClearsAndAdds();
}

INSTANTIATE_TEST_SUITE_P(EverySlot, KilledWriter, ::testing::Range(0, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string("Faulting") + kValueNames[info.param];
                         });

TEST(KilledWriterAtRandom, ListStaysNumberedAndTheLockComesFree)
{
    ResetFavoState();
    // Killed at whatever point of its adding it has reached (it adds about one entry in a
    // quarter of a millisecond and stops at a full list).
    for (DWORD delay : {0u, 2u, 5u, 9u, 14u}) {
        const std::string event = "quentil.fault_test.loop";
        Writer writer(L"loop " + std::wstring(event.begin(), event.end()), event);
        ASSERT_TRUE(writer.WaitForSignal()) << "the writer ended with " << writer.ExitCode();
        Sleep(delay);
        writer.Kill();

        // Every entry 1..count is there; only the last may be partial, and it is a prefix.
        LONG count = GetFavoCount(FAVO_LIST_MAIN);
        EXPECT_EQ(RawSubKeyNames(kMainListPath).size(), static_cast<size_t>(count));
        for (LONG number = 1; number <= count; ++number) {
            std::set<std::string> values = ValuesOf(number);
            if (number < count) EXPECT_EQ(values, FirstValues(5)) << "entry " << number << " after " << delay << " ms";
            else EXPECT_EQ(values, FirstValues(values.size())) << "last entry after " << delay << " ms";
        }
        NextHolderClearsAndAdds();
        ResetFavoState();
    }
}

TEST(KilledWriterWithAFullList, LeavesNinetyNineWholeEntries)
{
    ResetFavoState();
    const std::string event = "quentil.fault_test.full";
    Writer writer(L"fill " + std::wstring(event.begin(), event.end()), event);
    ASSERT_TRUE(writer.WaitForSignal()) << "the writer ended with " << writer.ExitCode()
                                        << " (5: the list was not full after 99 adds)";
    writer.Kill();
    ASSERT_EQ(GetFavoCount(FAVO_LIST_MAIN), FAVO_MAX_ENTRIES);
    for (LONG number = 1; number <= FAVO_MAX_ENTRIES; ++number)
        EXPECT_EQ(ValuesOf(number), FirstValues(5)) << "entry " << number;
    NextHolderClearsAndAdds();
    ResetFavoState();
}

// A writer killed half way through a clear. Clearing deletes from the highest number down,
// so what is left is entries 1..k: a list like any other, also for readers while the clear
// is stopped.
TEST(KilledClear, LeavesTheLowestEntriesAsAWholeList)
{
    constexpr LONG kEntries = 6;
    for (LONG stoppedBefore : {1L, 2L, 4L, kEntries}) {  // the deletion the writer never makes
        ResetFavoState();
        ASSERT_EQ(LockFavoData(), 1);
        for (LONG number = 1; number <= kEntries; ++number)
            ASSERT_EQ(AddNamed((L"entry " + std::to_wstring(number)).c_str()), number);
        ASSERT_NE(UnLockFavoData(), 0);

        const std::string event = "quentil.fault_test.clear";
        Writer writer(L"clear " + std::to_wstring(stoppedBefore) + L" " + std::wstring(event.begin(), event.end()), event);
        ASSERT_TRUE(writer.WaitForSignal()) << "the writer ended with " << writer.ExitCode()
                                            << " before its deletion " << stoppedBefore;
        const LONG left = kEntries - (stoppedBefore - 1);
        std::vector<std::string> expectedNames;
        for (LONG number = 1; number <= left; ++number) expectedNames.push_back(std::to_string(number));
        auto sortedSubKeys = [] {
            std::vector<std::string> names = RawSubKeyNames(kMainListPath);
            std::sort(names.begin(), names.end());
            return names;
        };
        // A reader while the clear is stopped, and after the writer is gone.
        EXPECT_EQ(GetFavoCount(FAVO_LIST_MAIN), left) << "stopped before deletion " << stoppedBefore;
        EXPECT_EQ(sortedSubKeys(), expectedNames) << "stopped before deletion " << stoppedBefore;
        writer.Kill();
        ASSERT_EQ(GetFavoCount(FAVO_LIST_MAIN), left) << "stopped before deletion " << stoppedBefore;
        EXPECT_EQ(sortedSubKeys(), expectedNames) << "stopped before deletion " << stoppedBefore;
        for (LONG number = 1; number <= left; ++number) {
            OwnedRecord read;
            read->Number.lVal = number;
            EXPECT_EQ(GetFavoData(FAVO_LIST_MAIN, read.get()), 1) << "entry " << number << ", stopped before deletion " << stoppedBefore;
            EXPECT_EQ(TextOf(read->Name), L"entry " + std::to_wstring(number)) << "stopped before deletion " << stoppedBefore;
            EXPECT_EQ(TextOf(read->TAG), std::wstring(L"after")) << "stopped before deletion " << stoppedBefore;
        }

        ASSERT_EQ(LockFavoData(), 1) << "the killed writer's lock must be free";
        EXPECT_EQ(RemoveAllFavoData(FAVO_LIST_MAIN), 1) << "stopped before deletion " << stoppedBefore;
        EXPECT_EQ(GetFavoCount(FAVO_LIST_MAIN), 0) << "stopped before deletion " << stoppedBefore;
        EXPECT_EQ(AddNamed(L"fresh"), 1) << "stopped before deletion " << stoppedBefore;
        ASSERT_NE(UnLockFavoData(), 0);
    }
    ResetFavoState();
}

}  // namespace
