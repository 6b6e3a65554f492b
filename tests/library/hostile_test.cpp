// Hostile input, one table per side: records a caller may hand over and registry contents
// anybody may leave. For each row: no crash, the result as documented, and the registry
// afterwards exactly as the row says, nothing else changed. "As the row says" is checked by
// building the expected state a second time with raw registry edits and comparing dumps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "favo_test_support.h"

#include <sddl.h>

namespace {

const std::string kEntry1 = std::string(kMainListPath) + "\\1";
const std::string kEntry2 = std::string(kMainListPath) + "\\2";
const std::string kOneMiB(1 << 20, 'b');

std::string Sz(const std::string& text) { return text + '\0'; }

// Every list starts with one plain entry, so that a row shows what it does beside it.
void ArrangeBase()
{
    ResetFavoState();
    RawSetValue(kEntry1, "Name", REG_SZ, Sz("base"));
    RawSetValue(kEntry1, "TAG", REG_SZ, Sz("base tag"));
}

// The registry after a row, compared as a whole; callers give it a label for failures.
std::string Snapshot() { return RawDump(kVendorPath); }

// ---------------------------------------------------------------------------------------
// Records handed to AddFavoData (lock held). The new entry would be number 2.

struct RecordCase {
    const char* what;
    std::function<void(FavoRecord&)> fill;  // sets slots of a record whose texts start null
    LONG expected;
    std::function<void()> expectedEdit;     // raw edits that the add must have made
};

void SetGarbage(VARIANT& slot, VARTYPE tag)
{
    slot.vt = tag;
    slot.ulVal = 0xDEADBEEF;  // a pointer nobody may follow
}

std::wstring Wide(const std::string& narrow) { return std::wstring(narrow.begin(), narrow.end()); }

const std::vector<RecordCase>& RecordCases()
{
    static const std::vector<RecordCase> cases = {
        {"garbage in every tag", [](FavoRecord& r) {
             for (VARIANT* s : {&r.Number, &r.Name, &r.CabiPath, &r.Path, &r.URL, &r.TAG}) SetGarbage(*s, 0x7A7A);
         }, 0, [] { RawCreateKey(kEntry2); }},
        {"VT_BSTR|VT_BYREF where a text belongs", [](FavoRecord& r) { SetGarbage(r.Name, VT_BSTR | VT_BYREF); },
         0, [] { RawCreateKey(kEntry2); }},
        {"VT_EMPTY name", [](FavoRecord& r) { r.Name.vt = VT_EMPTY; }, 0, [] { RawCreateKey(kEntry2); }},
        {"VT_EMPTY url after two texts", [](FavoRecord& r) {
             SetText(r.Name, L"n");
             SetText(r.CabiPath, L"c");
             r.URL.vt = VT_EMPTY;
         }, 0, [] {
             RawSetValue(kEntry2, "Name", REG_SZ, Sz("n"));
             RawSetValue(kEntry2, "CabiPath", REG_SZ, Sz("c"));
         }},
        {"integer name", [](FavoRecord& r) {
             r.Name.vt = VT_I4;
             r.Name.lVal = 42;
         }, 0, [] { RawCreateKey(kEntry2); }},
        {"integer path", [](FavoRecord& r) {
             SetText(r.Name, L"n");
             r.Path.vt = VT_I4;
             r.Path.lVal = 42;
             SetText(r.TAG, L"never written");
         }, 0, [] { RawSetValue(kEntry2, "Name", REG_SZ, Sz("n")); }},
        {"null BSTR in every slot", [](FavoRecord& r) {
             for (VARIANT* s : {&r.Name, &r.CabiPath, &r.Path, &r.URL, &r.TAG}) SetText(*s, static_cast<const wchar_t*>(nullptr));
         }, 1, [] {
             for (const char* name : {"Name", "CabiPath", "Path", "URL", "TAG"}) RawSetValue(kEntry2, name, REG_SZ, Sz(""));
         }},
        {"embedded NUL", [](FavoRecord& r) { SetText(r.Name, std::wstring(L"ab\0cd", 5)); }, 1,
         [] { RawSetValue(kEntry2, "Name", REG_SZ, Sz("ab")); }},
        {"lone high surrogate", [](FavoRecord& r) { SetText(r.Name, std::wstring(L"x\xD800y", 3)); }, 1,
         [] { RawSetValue(kEntry2, "Name", REG_SZ, Sz("x?y")); }},
        {"lone low surrogate at the end", [](FavoRecord& r) { SetText(r.Name, std::wstring(L"z\xDC00", 2)); }, 1,
         [] { RawSetValue(kEntry2, "Name", REG_SZ, Sz("z?")); }},
        {"text of 1 MiB", [](FavoRecord& r) {
             SetText(r.Name, L"big");
             SetText(r.TAG, Wide(kOneMiB));
         }, 1, [] {
             RawSetValue(kEntry2, "Name", REG_SZ, Sz("big"));
             RawSetValue(kEntry2, "TAG", REG_SZ, Sz(kOneMiB));
         }},
        {"garbage number tag", [](FavoRecord& r) {
             r.Number.vt = 0x7A7A;
             r.Number.lVal = -5;
             SetText(r.Name, L"n");
         }, 1, [] { RawSetValue(kEntry2, "Name", REG_SZ, Sz("n")); }},
    };
    return cases;
}

TEST(HostileRecords, AddDoesWhatEachRowSaysAndNothingElse)
{
    for (const RecordCase& row : RecordCases()) {
        ArrangeBase();
        row.expectedEdit();
        const std::string expected = Snapshot();

        ArrangeBase();
        ASSERT_EQ(LockFavoData(), 1);
        OwnedRecord record;
        row.fill(record.record);
        const VARTYPE numberTag = record->Number.vt;
        EXPECT_EQ(AddFavoData(FAVO_LIST_MAIN, record.get()), row.expected) << row.what;
        EXPECT_EQ(record->Number.lVal, 2) << row.what;
        EXPECT_EQ(record->Number.vt, numberTag) << row.what << ": the number's tag is not written";
        EXPECT_TRUE(Snapshot() == expected) << row.what;
        // Garbage must not reach OwnedRecord's clean-up either.
        for (VARIANT* s : {&record->Name, &record->CabiPath, &record->Path, &record->URL, &record->TAG})
            if (s->vt != VT_BSTR) s->vt = VT_NULL;
    }
    ResetFavoState();
}

TEST(HostileRecords, NullRecordIsRefusedWithoutTouchingAnything)
{
    ArrangeBase();
    const std::string before = Snapshot();
    ASSERT_EQ(LockFavoData(), 1);
    EXPECT_EQ(AddFavoData(FAVO_LIST_MAIN, nullptr), 0);
    EXPECT_EQ(GetFavoData(FAVO_LIST_MAIN, nullptr), 0);
    EXPECT_TRUE(Snapshot() == before);
    ResetFavoState();
}

TEST(HostileRecords, ReadingIntoGarbageSlotsOverwritesThemWithoutFreeingAnything)
{
    ArrangeBase();
    OwnedRecord record;
    for (VARIANT* s : {&record->Name, &record->CabiPath, &record->Path, &record->URL, &record->TAG})
        SetGarbage(*s, 0x7A7A);
    record->Number.lVal = 1;
    ASSERT_EQ(GetFavoData(FAVO_LIST_MAIN, record.get()), 1);
    EXPECT_EQ(TextOf(record->Name), std::wstring(L"base"));
    EXPECT_EQ(TextOf(record->TAG), std::wstring(L"base tag"));
    for (const VARIANT* s : {&record->CabiPath, &record->Path, &record->URL}) EXPECT_EQ(s->vt, VT_NULL);
    ResetFavoState();
}

// ---------------------------------------------------------------------------------------
// Values anybody may leave in entry 1, read back through GetFavoData.

struct ValueCase {
    const char* what;
    DWORD type;
    std::string data;
    std::optional<std::wstring> text;  // what the Path slot must hold
};

std::string Dword(DWORD value) { return std::string(reinterpret_cast<const char*>(&value), 4); }

const std::vector<ValueCase>& ValueCases()
{
    static const std::vector<ValueCase> cases = {
        {"REG_SZ without a NUL", REG_SZ, "abc", L"abc"},
        {"zero-length REG_SZ", REG_SZ, "", L""},
        {"zero-length REG_NONE", REG_NONE, "", L""},
        {"REG_DWORD with a zero byte", REG_DWORD, Dword(0x00636261), L"abc"},
        {"REG_DWORD without a zero byte", REG_DWORD, Dword(0x64636261), L"abcd"},
        {"REG_DWORD zero", REG_DWORD, Dword(0), L""},
        {"REG_MULTI_SZ", REG_MULTI_SZ, std::string("one\0two\0\0", 9), L"one"},
        {"REG_EXPAND_SZ is not expanded", REG_EXPAND_SZ, Sz("%TEMP%\\x"), L"%TEMP%\\x"},
        {"REG_BINARY with a NUL inside", REG_BINARY, std::string("xy\0zz", 5), L"xy"},
        {"REG_BINARY of 1 MiB without a NUL", REG_BINARY, kOneMiB, Wide(kOneMiB)},
        {"8-bit text in the system code page", REG_SZ, Sz("\xe9t\xe9"), L"\u00e9t\u00e9"},
    };
    return cases;
}

TEST(HostileValues, AnyValueReadsAsTextWithinItsLength)
{
    for (const ValueCase& row : ValueCases()) {
        ArrangeBase();
        RawSetValue(kEntry1, "Path", row.type, row.data);
        const std::string before = Snapshot();
        OwnedRecord record;
        record->Number.lVal = 1;
        EXPECT_EQ(GetFavoData(FAVO_LIST_MAIN, record.get()), 1) << row.what;
        EXPECT_EQ(TextOf(record->Path), row.text) << row.what;
        EXPECT_EQ(TextOf(record->Name), std::wstring(L"base")) << row.what;
        EXPECT_EQ(record->URL.vt, VT_NULL) << row.what;
        EXPECT_TRUE(Snapshot() == before) << row.what << ": reading changed the registry";
    }
    ResetFavoState();
}

// ---------------------------------------------------------------------------------------
// Keys anybody may leave below a list: counting, reading, clearing and adding around them.

enum class Call { kCount, kReadOne, kReadZero, kClear, kAdd };

struct ShapeCase {
    const char* what;
    std::function<void()> arrange;  // on top of the base entry 1
    Call call;
    LONG expected;
    std::function<void()> expectedEdit;
};

LONG Perform(Call call)
{
    OwnedRecord record;
    switch (call) {
    case Call::kCount: return GetFavoCount(FAVO_LIST_MAIN);
    case Call::kReadOne:
    case Call::kReadZero:
        record->Number.lVal = call == Call::kReadOne ? 1 : 0;
        return GetFavoData(FAVO_LIST_MAIN, record.get());
    case Call::kClear: return RemoveAllFavoData(FAVO_LIST_MAIN);
    case Call::kAdd:
        SetText(record->Name, L"added");
        return AddFavoData(FAVO_LIST_MAIN, record.get());
    }
    return -1;
}

std::string Under(const std::string& parent, const char* child) { return parent + "\\" + child; }

const std::vector<ShapeCase>& ShapeCases()
{
    const std::string list = kMainListPath;
    static const std::vector<ShapeCase> cases = {
        {"entry with a subkey counts once", [=] { RawCreateKey(Under(kEntry1, "deep")); }, Call::kCount, 1, [] {}},
        {"entry with a subkey is read", [=] { RawCreateKey(Under(kEntry1, "deep")); }, Call::kReadOne, 1, [] {}},
        {"entry with a subkey, the last one, survives a clear", [=] {
             RawSetValue(kEntry2, "Name", REG_SZ, Sz("two"));
             RawCreateKey(Under(kEntry2, "deep"));
         }, Call::kClear, 0, [] { RawDeleteTree(kEntry1); }},
        {"entry with a subkey, not the last one, still fails the clear", [=] {
             RawCreateKey(Under(kEntry1, "deep"));
             RawSetValue(kEntry2, "Name", REG_SZ, Sz("two"));
         }, Call::kClear, 0, [] { RawDeleteTree(kEntry2); }},
        {"key 0 is counted", [=] { RawCreateKey(Under(list, "0")); }, Call::kCount, 2, [] {}},
        {"key 0 is read by number 0", [=] { RawSetValue(Under(list, "0"), "Name", REG_SZ, Sz("zero")); },
         Call::kReadZero, 1, [] {}},
        {"key 0 survives a clear, which fails on the missing 2", [=] { RawCreateKey(Under(list, "0")); },
         Call::kClear, 0, [] { RawDeleteTree(kEntry1); }},
        {"key x is counted", [=] { RawCreateKey(Under(list, "x")); }, Call::kCount, 2, [] {}},
        {"key x survives a clear", [=] { RawCreateKey(Under(list, "x")); }, Call::kClear, 0,
         [] { RawDeleteTree(kEntry1); }},
        {"key x makes the add land at 3", [=] { RawCreateKey(Under(list, "x")); }, Call::kAdd, 1,
         [=] { RawSetValue(Under(list, "3"), "Name", REG_SZ, Sz("added")); }},
        {"a value on the list key is no entry", [=] { RawSetValue(list, "stray", REG_DWORD, Dword(7)); },
         Call::kCount, 1, [] {}},
        {"a value on the list key stays through a clear", [=] { RawSetValue(list, "stray", REG_DWORD, Dword(7)); },
         Call::kClear, 1, [] { RawDeleteTree(kEntry1); }},
    };
    return cases;
}

TEST(HostileKeys, EachCallDoesWhatTheRowSaysAndNothingElse)
{
    for (const ShapeCase& row : ShapeCases()) {
        ArrangeBase();
        row.arrange();
        row.expectedEdit();
        const std::string expected = Snapshot();

        ArrangeBase();
        row.arrange();
        ASSERT_EQ(LockFavoData(), 1);
        EXPECT_EQ(Perform(row.call), row.expected) << row.what;
        EXPECT_TRUE(Snapshot() == expected) << row.what;
        ASSERT_NE(UnLockFavoData(), 0);
    }
    ResetFavoState();
}

// A list key whose security lets this user read it but not create anything below it.
class UnwritableList : public ::testing::Test {
protected:
    void SetUp() override
    {
        ArrangeBase();
        denied_ = SetMainListSecurity("D:P(A;;KR;;;WD)");
        HKEY probe = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kMainListPath, 0, KEY_WRITE, &probe) == ERROR_SUCCESS) {
            RegCloseKey(probe);
            denied_ = false;
        }
    }
    void TearDown() override
    {
        SetMainListSecurity("D:(A;;KA;;;WD)");
        ResetFavoState();
    }
    bool denied_ = false;
};

TEST_F(UnwritableList, AddIsRefusedAndReadingStillWorks)
{
    if (!denied_) GTEST_SKIP() << "this Wine does not deny write access to a registry key";
    const std::string before = Snapshot();
    ASSERT_EQ(LockFavoData(), 1);
    EXPECT_EQ(Perform(Call::kAdd), 0);
    EXPECT_EQ(Perform(Call::kCount), 1);
    OwnedRecord record;
    record->Number.lVal = 1;
    EXPECT_EQ(GetFavoData(FAVO_LIST_MAIN, record.get()), 1);
    EXPECT_EQ(TextOf(record->Name), std::wstring(L"base"));
    EXPECT_TRUE(Snapshot() == before);
}

}  // namespace
