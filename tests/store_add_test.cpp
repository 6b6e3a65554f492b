// Adding entries: numbering, the keys and values it writes, and what it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <thread>

#include "favo_test_support.h"

namespace {

// Joins the list's key path, a backslash and the plain decimal number, so entry 3 of a list is
// that list's path followed by "\3".
std::string Entry(const char* list, int number)
{
    return std::string(list) + "\\" + std::to_string(number);
}

// Each test starts from a reset store with the lock already held, because AddFavoData returns 0
// without it. The tests compare what the library calls return with what the Raw helpers find in
// the registry.
class Adding : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset has to come before the lock and the test body. If the lock cannot be taken,
        // the ASSERT ends SetUp and googletest skips the body.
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
        // Copied whatever the result, since a refused add can fill in Number too and some tests
        // check exactly that.
        lastNumber_ = record->Number.lVal;
        return result;
    }
    LONG lastNumber_ = 0;
};

TEST_F(Adding, NumbersFromOneAndCreatesEveryKeyOnTheWay)
{
    // A precondition: with the root key absent, every key found later was made by the adds.
    ASSERT_FALSE(RawKeyExists("Software\\Halvoreth"));
    EXPECT_EQ(AddNamed(FAVO_LIST_MAIN, L"first"), 1);
    EXPECT_EQ(lastNumber_, 1);
    EXPECT_EQ(AddNamed(FAVO_LIST_MAIN, L"second"), 1);
    EXPECT_EQ(lastNumber_, 2);
    EXPECT_EQ(RawSubKeyNames(kMainListPath), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(GetFavoCount(FAVO_LIST_MAIN), 2);
    EXPECT_EQ(GetFavoCount(FAVO_LIST_OTHER), 0);
    // Neither adding to the main list nor counting the other one may create the other list's key.
    EXPECT_FALSE(RawKeyExists(kOtherListPath));
    // Nothing is stored above the entries: no count, no index.
    EXPECT_TRUE(RawValueNames(kMainListPath).empty());
    EXPECT_TRUE(RawValueNames("Software\\Halvoreth\\FavoritesData").empty());
}

TEST_F(Adding, NameOnlyWritesTheOneValue)
{
    ASSERT_EQ(AddNamed(FAVO_LIST_OTHER, L"alone"), 1);
    // Text slots left unset produce no value at all, which differs from storing an empty one.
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
    // The expected TAG bytes are the single-byte forms, U+00E9 as E9 and U+00A3 as A3, so that row
    // depends on the code page the test runs under.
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
    // The explicit length 9 (4 + 1 + 4) keeps the NUL and the tail; built from the literal alone,
    // the string would end at "head" and the case would test nothing.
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
    // A null BSTR also counts as empty text, so the pointer itself is checked: reading must hand
    // back an allocated string.
    EXPECT_NE(read->Path.bstrVal, nullptr);
    EXPECT_EQ(TextOf(read->URL), std::wstring(L"head"));
    EXPECT_EQ(read->CabiPath.vt, VT_NULL);
}

// The number is worked out even when the add is refused: main holds one entry and gets 2, the
// empty other list gets 1. A caller must go by the result, not by Number.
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
    // Number is still the count plus one, 99 + 1 = 100, although no such key is created.
    EXPECT_EQ(lastNumber_, 100);
    EXPECT_FALSE(RawKeyExists(Entry(kMainListPath, 100)));
    EXPECT_EQ(GetFavoCount(FAVO_LIST_MAIN), 99);
}

TEST_F(Adding, NameThatIsNoTextLeavesAnEmptyCountedEntry)
{
    for (VARTYPE tag : {VT_EMPTY, VT_NULL, VT_I4}) {
        // Every tag needs an empty store so that its entry lands on number 1 again, and the lock
        // is then taken anew.
        ResetFavoState();
        ASSERT_EQ(LockFavoData(), 1);
        OwnedRecord record;
        record->Name.vt = tag;
        record->Name.lVal = 42;
        // A valid text after the bad Name shows that the add stops there and does not go on to
        // later slots.
        SetText(record->Path, L"never written");
        EXPECT_EQ(AddFavoData(FAVO_LIST_MAIN, record.get()), 0) << "tag " << tag;
        // The entry's key is created before Name is found unusable, and it is not removed
        // afterwards.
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

// Slots are checked as they are reached, not up front. Name and CabiPath are already written when
// URL fails, and TAG, which comes after it, is not.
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
    // Sorted because the order in which the registry lists values is not something to rely on.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"CabiPath", "Name"}));
    EXPECT_EQ(GetFavoCount(FAVO_LIST_MAIN), 1) << "the partial entry stays";
}

// The new number comes from the count of keys, not from the highest one or the first gap. With "1"
// and "3" left, 2 + 1 = 3 hits the existing entry. Its Name and TAG are overwritten, while Path,
// unset in the new record, keeps the old text.
TEST_F(Adding, LandingOnAnExistingEntryReplacesOnlyWhatItWrites)
{
    OwnedRecord full;
    SetText(full->Name, L"old name");
    SetText(full->Path, L"old path");
    SetText(full->TAG, L"old tag");
    for (int i = 0; i < 3; ++i) ASSERT_EQ(AddFavoData(FAVO_LIST_MAIN, full.get()), 1);
    RawDeleteTree(Entry(kMainListPath, 2));  // a foreign deletion: "1" and "3" remain

    OwnedRecord next;
    SetText(next->Name, L"new name");
    SetText(next->TAG, L"new tag");
    ASSERT_EQ(AddFavoData(FAVO_LIST_MAIN, next.get()), 1);
    EXPECT_EQ(next->Number.lVal, 3);
    const std::string key = Entry(kMainListPath, 3);
    EXPECT_EQ(RawGetValue(key, "Name"), SzValue("new name"));
    EXPECT_EQ(RawGetValue(key, "Path"), SzValue("old path"));
    EXPECT_EQ(RawGetValue(key, "TAG"), SzValue("new tag"));
    EXPECT_FALSE(RawKeyExists(Entry(kMainListPath, 2)));
}

TEST_F(Adding, ThreadsOfTheHoldingProcessNeverShareAnEntry)
{
    constexpr int kThreads = 8, kEach = 12;  // 96 of the 99 places
    std::vector<std::thread> threads;
    // The workers add under the lock that SetUp took on the main thread; none takes it for itself.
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
    // The results inside the threads are not checked, so a failed add or two adds sharing a number
    // shows here as a count below 96.
    ASSERT_EQ(GetFavoCount(FAVO_LIST_MAIN), kThreads * kEach);
    std::set<std::wstring> names;
    for (LONG n = 1; n <= kThreads * kEach; ++n) {
        OwnedRecord record;
        record->Number.lVal = n;
        ASSERT_EQ(GetFavoData(FAVO_LIST_MAIN, record.get()), 1) << n;
        std::wstring name = TextOf(record->Name).value_or(L"?");
        // The digits between "t" and "-" must equal TAG: for "t3-7" the dash is at 2, so substr(1,
        // 1) gives "3". A mismatch means two threads wrote into one entry.
        EXPECT_EQ(name.substr(1, name.find(L'-') - 1), TextOf(record->TAG).value_or(L"?")) << n;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(kThreads * kEach)) << "two adds landed in one entry";
}

TEST_F(Adding, RefusesANullRecordAndUnknownListsWithoutTouchingAnything)
{
    EXPECT_EQ(AddFavoData(FAVO_LIST_MAIN, nullptr), 0);
    OwnedRecord record;
    SetText(record->Name, L"nowhere");
    // A marker value: for an unknown list Number must stay untouched, unlike the refusals for a
    // full list or a missing lock.
    record->Number.lVal = 1234;
    for (LONG type : {0L, 3L, -1L}) {
        EXPECT_EQ(AddFavoData(type, record.get()), 0) << type;
        EXPECT_EQ(record->Number.lVal, 1234) << type;
    }
    EXPECT_FALSE(RawKeyExists("Software\\Halvoreth"));
    // Catches an entry created directly under the root, as an empty list path would cause.
    EXPECT_FALSE(RawKeyExists("1"));
}

}  // namespace
