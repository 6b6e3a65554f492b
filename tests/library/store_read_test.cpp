// Reading entries back, whatever the registry holds, and clearing lists.
#include <gtest/gtest.h>

#include <string>

#include "favo_test_support.h"

namespace {

const std::string kEntry1 = std::string(kMainListPath) + "\\1";

class Reading : public ::testing::Test {
protected:
    void SetUp() override { ResetFavoState(); }
    void TearDown() override { ResetFavoState(); }
};

TEST_F(Reading, FillsAllFiveSlots)
{
    const struct {
        const char* name;
        const char* stored;
        const wchar_t* read;
    } values[] = {
        {"Name", "Name text", L"Name text"},  {"CabiPath", "C:\\c.cab", L"C:\\c.cab"},
        {"Path", "D:\\p", L"D:\\p"},          {"URL", "http://u.invalid/", L"http://u.invalid/"},
        {"TAG", "\xe9t\xe9", L"\u00e9t\u00e9"},
    };
    for (const auto& v : values) RawSetValue(kEntry1, v.name, REG_SZ, std::string(v.stored) + '\0');
    OwnedRecord record;
    record->Number.lVal = 1;
    ASSERT_EQ(GetFavoData(FAVO_LIST_MAIN, record.get()), 1);
    const VARIANT* slots[] = {&record->Name, &record->CabiPath, &record->Path, &record->URL, &record->TAG};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(TextOf(*slots[i]), std::wstring(values[i].read)) << values[i].name;
    EXPECT_EQ(record->Number.lVal, 1) << "Number is left as it was";
}

TEST_F(Reading, MissingValuesComeBackNull)
{
    RawSetValue(kEntry1, "Name", REG_SZ, std::string("only\0", 5));
    OwnedRecord record;
    record->Number.lVal = 1;
    for (VARIANT* slot : {&record->CabiPath, &record->URL}) SetText(*slot, L"stale");
    BSTR staleCabi = record->CabiPath.bstrVal;
    BSTR staleUrl = record->URL.bstrVal;
    ASSERT_EQ(GetFavoData(FAVO_LIST_MAIN, record.get()), 1);
    EXPECT_EQ(TextOf(record->Name), std::wstring(L"only"));
    for (const VARIANT* slot : {&record->CabiPath, &record->Path, &record->URL, &record->TAG})
        EXPECT_EQ(slot->vt, VT_NULL);
    // The caller still owns what the slots held before.
    SysFreeString(staleCabi);
    SysFreeString(staleUrl);
}

TEST_F(Reading, EntriesThatAreNotThereLeaveTheSlotsUntouched)
{
    RawSetValue(kEntry1, "Name", REG_SZ, std::string("one\0", 4));
    RawSetValue(std::string(kMainListPath) + "\\100", "Name", REG_SZ, std::string("hundred\0", 8));
    RawSetValue(std::string(kMainListPath) + "\\-1", "Name", REG_SZ, std::string("minus\0", 6));
    RawSetValue("1", "Name", REG_SZ, std::string("root\0", 5));  // what an unknown type would name
    const struct {
        LONG list;
        LONG number;
    } cases[] = {
        {FAVO_LIST_MAIN, 0}, {FAVO_LIST_MAIN, -1}, {FAVO_LIST_MAIN, 100}, {FAVO_LIST_MAIN, 2},
        {FAVO_LIST_MAIN, static_cast<LONG>(0x80000000UL)}, {FAVO_LIST_OTHER, 1}, {0, 1}, {3, 1},
    };
    for (const auto& c : cases) {
        OwnedRecord record;
        record->Number.lVal = c.number;
        record->Name.vt = VT_I4;  // a marker the library must not overwrite
        record->Name.lVal = 77;
        EXPECT_EQ(GetFavoData(c.list, record.get()), 0) << c.list << "/" << c.number;
        EXPECT_EQ(record->Name.vt, VT_I4) << c.list << "/" << c.number;
        EXPECT_EQ(record->Name.lVal, 77) << c.list << "/" << c.number;
    }
    EXPECT_EQ(GetFavoData(FAVO_LIST_MAIN, nullptr), 0);
    RawDeleteTree("1");
}

TEST_F(Reading, EntryZeroIsReadWhenSomebodyMadeIt)
{
    RawSetValue(std::string(kMainListPath) + "\\0", "Name", REG_SZ, std::string("zero\0", 5));
    OwnedRecord record;
    record->Number.lVal = 0;
    ASSERT_EQ(GetFavoData(FAVO_LIST_MAIN, record.get()), 1);
    EXPECT_EQ(TextOf(record->Name), std::wstring(L"zero"));
}

TEST_F(Reading, AnyDataIsTakenAsTextWithinItsLength)
{
    const struct {
        const char* what;
        DWORD type;
        std::string data;
        std::wstring read;
    } cases[] = {
        {"sz", REG_SZ, std::string("plain\0", 6), L"plain"},
        {"sz without NUL", REG_SZ, "no terminator", L"no terminator"},
        {"zero length", REG_SZ, "", L""},
        {"binary without NUL", REG_BINARY, "\x41\x42\x43", L"ABC"},
        {"dword", REG_DWORD, std::string("\x41\x42\0\x43", 4), L"AB"},
        {"multi-sz", REG_MULTI_SZ, std::string("one\0two\0\0", 9), L"one"},
        {"expand-sz", REG_EXPAND_SZ, std::string("%TEMP%\0", 7), L"%TEMP%"},
        {"NUL first", REG_SZ, std::string("\0hidden", 7), L""},
    };
    for (const auto& c : cases) {
        RawSetValue(kEntry1, "Path", c.type, c.data);
        OwnedRecord record;
        record->Number.lVal = 1;
        EXPECT_EQ(GetFavoData(FAVO_LIST_MAIN, record.get()), 1) << c.what;
        EXPECT_EQ(TextOf(record->Path), c.read) << c.what;
    }
}

class Clearing : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetFavoState();
        ASSERT_EQ(LockFavoData(), 1);
        for (int i = 0; i < 3; ++i) {
            OwnedRecord record;
            SetText(record->Name, L"entry");
            ASSERT_EQ(AddFavoData(FAVO_LIST_MAIN, record.get()), 1);
        }
    }
    void TearDown() override { ResetFavoState(); }
};

TEST_F(Clearing, DeletesEveryEntryAndKeepsTheListKey)
{
    RawCreateKey(std::string(kOtherListPath) + "\\1");
    EXPECT_EQ(RemoveAllFavoData(FAVO_LIST_MAIN), 1);
    EXPECT_EQ(GetFavoCount(FAVO_LIST_MAIN), 0);
    EXPECT_TRUE(RawKeyExists(kMainListPath));
    EXPECT_EQ(GetFavoCount(FAVO_LIST_OTHER), 1) << "the other list is left alone";
}

TEST_F(Clearing, EmptyOrMissingListGivesZero)
{
    ASSERT_EQ(RemoveAllFavoData(FAVO_LIST_MAIN), 1);
    EXPECT_EQ(RemoveAllFavoData(FAVO_LIST_MAIN), 0) << "empty";
    EXPECT_EQ(RemoveAllFavoData(FAVO_LIST_OTHER), 0) << "missing";
    EXPECT_FALSE(RawKeyExists(kOtherListPath));
    ASSERT_NE(UnLockFavoData(), 0);
    EXPECT_EQ(RemoveAllFavoData(FAVO_LIST_MAIN), 0) << "empty, without the lock";
}

TEST_F(Clearing, WithoutTheLockNothingIsDeleted)
{
    ASSERT_NE(UnLockFavoData(), 0);
    const std::string before = RawDump(kMainListPath);
    EXPECT_EQ(RemoveAllFavoData(FAVO_LIST_MAIN), 0);
    EXPECT_EQ(RawDump(kMainListPath), before);
}

TEST_F(Clearing, ForeignSubkeyStaysAndTheResultSaysSo)
{
    RawCreateKey(std::string(kMainListPath) + "\\x");
    EXPECT_EQ(RemoveAllFavoData(FAVO_LIST_MAIN), 0) << "count 4: entry \"4\" does not exist";
    EXPECT_EQ(RawSubKeyNames(kMainListPath), (std::vector<std::string>{"x"}));
}

TEST_F(Clearing, EntryWithASubkeyOfItsOwnSurvivesAndFailsTheClear)
{
    // Not the highest entry: reporting only the last deletion would call this a success.
    RawCreateKey(std::string(kMainListPath) + "\\2\\inner");
    EXPECT_EQ(RemoveAllFavoData(FAVO_LIST_MAIN), 0);
    EXPECT_EQ(RawSubKeyNames(kMainListPath), (std::vector<std::string>{"2"}));
    EXPECT_TRUE(RawKeyExists(std::string(kMainListPath) + "\\2\\inner"));
}

TEST_F(Clearing, UnknownListTypeDeletesNothing)
{
    RawCreateKey("1");
    const std::string before = RawDump("1") + RawDump(kMainListPath);
    for (LONG type : {0L, 3L, -1L}) EXPECT_EQ(RemoveAllFavoData(type), 0) << type;
    EXPECT_EQ(RawDump("1") + RawDump(kMainListPath), before);
    RawDeleteTree("1");
}

}  // namespace
