// The x86 and the x64 Quentil.dll share one set of lists and one lock. This program is
// built for both architectures; each build starts the other one's helper programs, so the
// two runs cover both directions.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "exchange_entries.h"
#include "favo_test_support.h"

namespace {

std::wstring OtherArchProgram(const wchar_t* name, const std::wstring& arguments)
{
    return L"\"" + OtherArchDir() + L"\\" + name + L".exe\" " + arguments;
}

class BothArchs : public ::testing::Test {
protected:
    void SetUp() override { ResetFavoState(); }
    void TearDown() override
    {
        ResetFavoState();
        DeleteFileW(dumpFile_.c_str());
    }
    // What the other architecture reads from the list, as SerializeEntries gives it.
    std::string ReadThroughTheOtherArch(LONG list)
    {
        DWORD code = RunAndWait(OtherArchProgram(L"entry_exchange", L"read " + std::to_wstring(list) +
                                                 L" \"" + dumpFile_ + L"\""));
        EXPECT_EQ(code, 0u) << OtherArchName() << " entry_exchange read";
        std::string bytes;
        if (FILE* file = _wfopen(dumpFile_.c_str(), L"rb")) {
            char buffer[65536];
            for (size_t n; (n = fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
            fclose(file);
        }
        return bytes;
    }
    const std::wstring dumpFile_ = ProgramDir() + L"\\both_archs_test." + std::to_wstring(GetCurrentProcessId()) + L".dump";
};

TEST_F(BothArchs, TheOtherArchitectureIsRefusedWhileThisOneHoldsTheLock)
{
    ASSERT_EQ(LockFavoData(), 1);
    EXPECT_EQ(RunAndWait(OtherArchProgram(L"lock_holder", L"try")), 0u) << OtherArchName() << " took a held lock";
    EXPECT_NE(UnLockFavoData(), 0);
    EXPECT_EQ(RunAndWait(OtherArchProgram(L"lock_holder", L"try")), 1u) << OtherArchName() << " after the release";
}

TEST_F(BothArchs, ThisArchitectureIsRefusedWhileTheOtherOneHoldsTheLock)
{
    HoldingChild holder(OtherArchDir(), std::string("quentil.both_archs.") + ThisArchName());
    ASSERT_TRUE(holder.started()) << "no " << OtherArchName() << " lock_holder.exe";
    EXPECT_EQ(LockFavoData(), 0);
    EXPECT_EQ(holder.Release(), 1u) << "the " << OtherArchName() << " holder had taken the lock";
    EXPECT_EQ(LockFavoData(), 1);
    EXPECT_NE(UnLockFavoData(), 0);
}

TEST_F(BothArchs, KillingTheOtherArchitecturesHolderFreesTheLock)
{
    HoldingChild holder(OtherArchDir(), std::string("quentil.both_archs.kill.") + ThisArchName());
    ASSERT_TRUE(holder.started());
    ASSERT_EQ(LockFavoData(), 0);
    holder.Kill();
    EXPECT_EQ(LockFavoData(), 1);
    EXPECT_NE(UnLockFavoData(), 0);
}

TEST_F(BothArchs, EntriesWrittenByTheOtherArchitectureReadBackAlike)
{
    for (LONG list : {FAVO_LIST_MAIN, FAVO_LIST_OTHER}) {
        ASSERT_EQ(RunAndWait(OtherArchProgram(L"entry_exchange", L"add " + std::to_wstring(list))), 0u)
            << OtherArchName() << " entry_exchange add " << list;
        std::vector<EntryTexts> read = ReadAllEntries(list);
        const std::vector<ExchangeEntry>& entries = ExchangeEntries();
        ASSERT_EQ(read.size(), entries.size()) << "list " << list;
        for (size_t e = 0; e < entries.size(); ++e)
            for (size_t slot = 0; slot < 5; ++slot)
                EXPECT_EQ(read[e][slot], entries[e].readBack[slot])
                    << "list " << list << ", " << entries[e].what << " entry, slot " << slot;
        EXPECT_TRUE(SerializeEntries(read) == ReadThroughTheOtherArch(list))
            << "list " << list << ": the " << OtherArchName() << " DLL reads other texts than the " << ThisArchName() << " one";
    }
}

TEST_F(BothArchs, EntriesWrittenByThisArchitectureReadBackAlikeThroughTheOther)
{
    ASSERT_EQ(LockFavoData(), 1);
    ASSERT_TRUE(AddExchangeEntries(FAVO_LIST_MAIN));
    ASSERT_NE(UnLockFavoData(), 0);
    std::string here = SerializeEntries(ReadAllEntries(FAVO_LIST_MAIN));
    std::string there = ReadThroughTheOtherArch(FAVO_LIST_MAIN);
    EXPECT_GT(there.size(), 2 * 65000u * sizeof(wchar_t)) << "the long texts are missing";
    EXPECT_TRUE(here == there) << "the " << OtherArchName() << " DLL reads other texts than the " << ThisArchName() << " one";
}

TEST_F(BothArchs, TheListKeyHoldsTheSameBytesWhicheverArchitectureWrote)
{
    ASSERT_EQ(LockFavoData(), 1);
    ASSERT_TRUE(AddExchangeEntries(FAVO_LIST_OTHER));
    ASSERT_NE(UnLockFavoData(), 0);
    std::string writtenHere = RawDump(kOtherListPath);
    ResetFavoState();
    ASSERT_EQ(RunAndWait(OtherArchProgram(L"entry_exchange", L"add 2")), 0u);
    std::string writtenThere = RawDump(kOtherListPath);
    EXPECT_NE(writtenHere.find("key 5\n"), std::string::npos) << "five entries";
    EXPECT_TRUE(writtenHere == writtenThere) << "the " << ThisArchName() << " and the " << OtherArchName()
                                             << " DLL stored other bytes";
}

}  // namespace
