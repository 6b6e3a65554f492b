// Adding entries: numbering, the keys and values it writes, and what it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <thread>

#include "favo_test_support.h"

namespace {

std::string Entry(const char* list, int number)
{
    return std::string(list) + "\\" + std::to_string(number);
}

class Adding : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetFavoState();
        ASSERT_EQ(LockFavoData(), 1);
    }
    void TearDown() override { ResetFavoState(); }

    // Adds an entry with only a name; returns the result.
    LONG AddNamed(LONG list, const wchar_t* name)
    {
        OwnedRecord record;
        SetText(record->Name, name);
        LONG result = AddFavoData(list, record.get());
        lastNumber_ = record->Number.lVal;
        return result;
    }
    LONG lastNumber_ = 0;
};

TEST_F(Adding, NumbersFromOneAndCreatesEveryKeyOnTheWay)
{
    ASSERT_FALSE(RawKeyExists("Software\\Halvoreth"));
    EXPECT_EQ(AddNamed(FAVO_LIST_MAIN, L"first"), 1);
    EXPECT_EQ(lastNumber_, 1);
    EXPECT_EQ(AddNamed(FAVO_LIST_MAIN, L"second"), 1);
    EXPECT_EQ(lastNumber_, 2);
    EXPECT_EQ(RawSubKeyNames(kMainListPath), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(GetFavoCount(FAVO_LIST_MAIN), 2);
    EXPECT_EQ(GetFavoCount(FAVO_LIST_OTHER), 0);
    EXPECT_FALSE(RawKeyExists(kOtherListPath));
    // Nothing is stored above the entries: no count, no index.
    EXPECT_TRUE(RawValueNames(kMainListPath).empty());
    EXPECT_TRUE(RawValueNames("Software\\Halvoreth\\FavoritesData").empty());
}

TEST_F(Adding, NameOnlyWritesTheOneValue)
{
    ASSERT_EQ(AddNamed(FAVO_LIST_OTHER, L"alone"), 1);
    EXPECT_EQ(RawValueNames(Entry(kOtherListPath, 1)), (std::vector<std::string>{"Name"}));
    EXPECT_EQ(RawGetValue(Entry(kOtherListPath, 1), "Name"), SzValue("alone"));
}

TEST_F(Adding, StoresEachTextAsSzWithOneNul)
{
    OwnedRecord record;
    SetText(record->Name, L"Report");
    SetText(record->CabiPath, L"C:\\Cabinet\\r.cab");
    SetText(record->Path, L"\\\\server\\share\\r.doc");
    SetText(record->URL, L"http://example.invalid/r?a=1&b=2");
    SetText(record->TAG, L"caf\u00e9 \u00a3");  // 8-bit in the 1252 code page
    ASSERT_EQ(AddFavoData(FAVO_LIST_MAIN, record.get()), 1);

    const std::string key = Entry(kMainListPath, 1);
    const struct {
        const char* name;
        RawValue stored;
    } expected[] = {
        {"Name", SzValue("Report")},
        {"CabiPath", SzValue("C:\\Cabinet\\r.cab")},
        {"Path", SzValue("\\\\server\\share\\r.doc")},
        {"URL", SzValue("http://example.invalid/r?a=1&b=2")},
        {"TAG", SzValue("caf\xe9 \xa3")},
    };
    for (const auto& value : expected) EXPECT_EQ(RawGetValue(key, value.name), value.stored) << value.name;
    EXPECT_EQ(RawValueNames(key).size(), 5u);
}

TEST_F(Adding, EmptyNullAndEmbeddedNulTexts)
{
    OwnedRecord record;
    SetText(record->Name, L"");                          // empty BSTR
    SetText(record->Path, nullptr);                      // null BSTR: the empty text too
    SetText(record->URL, std::wstring(L"head\0tail", 9));  // stored up to the NUL
    ASSERT_EQ(AddFavoData(FAVO_LIST_MAIN, record.get()), 1);
    const std::string key = Entry(kMainListPath, 1);
    EXPECT_EQ(RawGetValue(key, "Name"), SzValue(""));
    EXPECT_EQ(RawGetValue(key, "Path"), SzValue(""));
    EXPECT_EQ(RawGetValue(key, "URL"), SzValue("head"));
    EXPECT_FALSE(RawGetValue(key, "CabiPath"));

    OwnedRecord read;
    read->Number.lVal = 1;
    ASSERT_EQ(GetFavoData(FAVO_LIST_MAIN, read.get()), 1);
    EXPECT_EQ(TextOf(read->Name), std::wstring()) << "an empty text reads back as text, not null";
    EXPECT_EQ(TextOf(read->Path), std::wstring());
    EXPECT_NE(read->Path.bstrVal, nullptr);
    EXPECT_EQ(TextOf(read->URL), std::wstring(L"head"));
    EXPECT_EQ(read->CabiPath.vt, VT_NULL);
}

TEST_F(Adding, WithoutTheLockChangesNothingButStillNumbers)
{
    ASSERT_EQ(AddNamed(FAVO_LIST_MAIN, L"one"), 1);
    ASSERT_NE(UnLockFavoData(), 0);
    const std::string before = RawDump("Software\\Halvoreth");
    EXPECT_EQ(AddNamed(FAVO_LIST_MAIN, L"two"), 0);
    EXPECT_EQ(lastNumber_, 2);
    EXPECT_EQ(AddNamed(FAVO_LIST_OTHER, L"two"), 0);
    EXPECT_EQ(lastNumber_, 1);
    EXPECT_EQ(RawDump("Software\\Halvoreth"), before);
}

TEST_F(Adding, TheHundredthAddIsRefused)
{
    for (int i = 1; i <= FAVO_MAX_ENTRIES; ++i) ASSERT_EQ(AddNamed(FAVO_LIST_MAIN, L"n"), 1) << i;
    EXPECT_EQ(lastNumber_, 99);
    EXPECT_EQ(AddNamed(FAVO_LIST_MAIN, L"one too many"), 0);
    EXPECT_EQ(lastNumber_, 100);
    EXPECT_FALSE(RawKeyExists(Entry(kMainListPath, 100)));
    EXPECT_EQ(GetFavoCount(FAVO_LIST_MAIN), 99);
}

TEST_F(Adding, NameThatIsNoTextLeavesAnEmptyCountedEntry)
{
    for (VARTYPE tag : {VT_EMPTY, VT_NULL, VT_I4}) {
        ResetFavoState();
        ASSERT_EQ(LockFavoData(), 1);
        OwnedRecord record;
        record->Name.vt = tag;
        record->Name.lVal = 42;
        SetText(record->Path, L"never written");
        EXPECT_EQ(AddFavoData(FAVO_LIST_MAIN, record.get()), 0) << "tag " << tag;
        EXPECT_TRUE(RawKeyExists(Entry(kMainListPath, 1))) << "tag " << tag;
        EXPECT_TRUE(RawValueNames(Entry(kMainListPath, 1)).empty()) << "tag " << tag;

        EXPECT_EQ(AddNamed(FAVO_LIST_MAIN, L"next"), 1);
        EXPECT_EQ(lastNumber_, 2) << "the empty entry is counted";
        OwnedRecord read;
        read->Number.lVal = 1;
        EXPECT_EQ(GetFavoData(FAVO_LIST_MAIN, read.get()), 1);
        for (const VARIANT* slot : {&read->Name, &read->CabiPath, &read->Path, &read->URL, &read->TAG})
            EXPECT_EQ(slot->vt, VT_NULL);
    }
}

TEST_F(Adding, TextSlotThatIsNeitherNullNorTextStopsTheAdd)
{
    OwnedRecord record;
    SetText(record->Name, L"partial");
    SetText(record->CabiPath, L"cabi");
    record->URL.vt = VT_EMPTY;
    SetText(record->TAG, L"not reached");
    EXPECT_EQ(AddFavoData(FAVO_LIST_MAIN, record.get()), 0);
    const std::string key = Entry(kMainListPath, 1);
    std::vector<std::string> names = RawValueNames(key);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"CabiPath", "Name"}));
    EXPECT_EQ(GetFavoCount(FAVO_LIST_MAIN), 1) << "the partial entry stays";
}

TEST_F(Adding, NeverWritesIntoAKeyThatIsThereAlready)
{
    // Two ways another program leaves a key at count + 1: a raw deletion of entry 1 (count 2,
    // key 3 holds C), and a clear stopped by an entry with a key of its own (count 1, key 2).
    const struct {
        const char* what;
        void (*damage)();
        LONG number;         // count + 1, the key that is there
        const char* holder;  // the entry that key holds
    } cases[] = {
        {"entry 1 deleted by another program", [] { RawDeleteTree(Entry(kMainListPath, 1)); }, 3, "C"},
        {"a clear stopped by entry 2's own key", [] {
             RawCreateKey(Entry(kMainListPath, 2) + "\\inner");
             RemoveAllFavoData(FAVO_LIST_MAIN);
         }, 2, "B"},
    };
    for (const auto& c : cases) {
        ResetFavoState();
        ASSERT_EQ(LockFavoData(), 1);
        for (const wchar_t* name : {L"A", L"B", L"C"}) {
            OwnedRecord record;
            SetText(record->Name, name);
            SetText(record->URL, std::wstring(L"url of ") + name);
            SetText(record->TAG, std::wstring(L"tag of ") + name);
            ASSERT_EQ(AddFavoData(FAVO_LIST_MAIN, record.get()), 1) << c.what;
        }
        c.damage();
        ASSERT_EQ(GetFavoCount(FAVO_LIST_MAIN), c.number - 1) << c.what;
        const std::string there = Entry(kMainListPath, c.number);
        ASSERT_TRUE(RawKeyExists(there)) << c.what;
        const std::string before = RawDump(kVendorPath);

        OwnedRecord next;
        SetText(next->Name, L"new name");
        SetText(next->URL, L"new url");
        EXPECT_EQ(AddFavoData(FAVO_LIST_MAIN, next.get()), 0) << c.what;
        EXPECT_EQ(next->Number.lVal, c.number) << c.what;
        EXPECT_EQ(RawDump(kVendorPath), before) << c.what << ": nothing anywhere changed";
        const std::string old = c.holder;
        EXPECT_EQ(RawGetValue(there, "Name"), SzValue(old)) << c.what;
        EXPECT_EQ(RawGetValue(there, "URL"), SzValue("url of " + old)) << c.what;
        EXPECT_EQ(RawGetValue(there, "TAG"), SzValue("tag of " + old)) << c.what;
    }
}

TEST_F(Adding, ThreadsOfTheHoldingProcessNeverShareAnEntry)
{
    constexpr int kThreads = 8, kEach = 12;  // 96 of the 99 places
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) {
                OwnedRecord record;
                SetText(record->Name, L"t" + std::to_wstring(t) + L"-" + std::to_wstring(i));
                SetText(record->TAG, std::to_wstring(t));
                AddFavoData(FAVO_LIST_MAIN, record.get());
            }
        });
    for (std::thread& thread : threads) thread.join();
    ASSERT_EQ(GetFavoCount(FAVO_LIST_MAIN), kThreads * kEach);
    std::set<std::wstring> names;
    for (LONG n = 1; n <= kThreads * kEach; ++n) {
        OwnedRecord record;
        record->Number.lVal = n;
        ASSERT_EQ(GetFavoData(FAVO_LIST_MAIN, record.get()), 1) << n;
        std::wstring name = TextOf(record->Name).value_or(L"?");
        EXPECT_EQ(name.substr(1, name.find(L'-') - 1), TextOf(record->TAG).value_or(L"?")) << n;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(kThreads * kEach)) << "two adds landed in one entry";
}

TEST_F(Adding, ClearingWhileAnotherThreadAddsLeavesAWholeList)
{
    // One thread clears a list of 20 while another adds 3 entries. Each call runs wholly
    // before or after the other, so the list holds the adds made after the clear, numbered
    // 1..count, and each of them sits at the number its add gave out.
    constexpr int kRounds = 100, kFilled = 20, kAdds = 3;
    for (int round = 0; round < kRounds; ++round) {
        RawDeleteTree(kMainListPath);
        for (int i = 0; i < kFilled; ++i) ASSERT_EQ(AddNamed(FAVO_LIST_MAIN, L"old"), 1);
        std::atomic<bool> go{false};
        LONG cleared = -1, results[kAdds] = {}, numbers[kAdds] = {};
        std::thread clearer([&] {
            while (!go) {
            }
            cleared = RemoveAllFavoData(FAVO_LIST_MAIN);
        });
        std::thread adder([&] {
            while (!go) {
            }
            for (int i = 0; i < kAdds; ++i) {
                OwnedRecord record;
                SetText(record->Name, L"new " + std::to_wstring(i));
                results[i] = AddFavoData(FAVO_LIST_MAIN, record.get());
                numbers[i] = record->Number.lVal;
            }
        });
        go = true;
        clearer.join();
        adder.join();

        ASSERT_EQ(cleared, 1) << "round " << round;
        for (int i = 0; i < kAdds; ++i) ASSERT_EQ(results[i], 1) << "round " << round << " add " << i;
        const LONG count = GetFavoCount(FAVO_LIST_MAIN);
        ASSERT_LE(count, kAdds) << "round " << round;
        std::set<std::string> keys, wanted;
        for (const std::string& key : RawSubKeyNames(kMainListPath)) keys.insert(key);
        for (LONG n = 1; n <= count; ++n) wanted.insert(std::to_string(n));
        ASSERT_EQ(keys, wanted) << "round " << round << ": the list is not numbered 1..count";
        for (LONG n = 1; n <= count; ++n) {
            const int add = kAdds - count + n - 1;  // the adds after the clear, in order
            OwnedRecord read;
            read->Number.lVal = n;
            ASSERT_EQ(GetFavoData(FAVO_LIST_MAIN, read.get()), 1) << "round " << round;
            EXPECT_EQ(TextOf(read->Name), L"new " + std::to_wstring(add)) << "round " << round << " entry " << n;
            EXPECT_EQ(numbers[add], n) << "round " << round << " add " << add;
        }
        if (HasFailure()) return;
    }
}

TEST_F(Adding, RefusesANullRecordAndUnknownListsWithoutTouchingAnything)
{
    EXPECT_EQ(AddFavoData(FAVO_LIST_MAIN, nullptr), 0);
    OwnedRecord record;
    SetText(record->Name, L"nowhere");
    record->Number.lVal = 1234;
    for (LONG type : {0L, 3L, -1L}) {
        EXPECT_EQ(AddFavoData(type, record.get()), 0) << type;
        EXPECT_EQ(record->Number.lVal, 1234) << type;
    }
    EXPECT_FALSE(RawKeyExists("Software\\Halvoreth"));
    EXPECT_FALSE(RawKeyExists("1"));
}

}  // namespace
