// Entries outlive the Wine server, as they outlive a logoff: phase 1 adds entries, then
// persistence_test.sh stops every process of the prefix (the server included) and starts the
// environment again, and phase 2 reads them back. A volatile key made next to them in phase 1
// must be gone in phase 2, which shows that the server really was restarted in between.
#include <gtest/gtest.h>

#include <string>

#include "favo_test_support.h"

namespace {

const std::string kVolatileMarker = std::string(kVendorPath) + "\\volatile marker";

struct StoredEntry {
    LONG list;
    const wchar_t* texts[5];  // Name, CabiPath, Path, URL, TAG; nullptr: a null slot
};

const StoredEntry kEntries[] = {
    {FAVO_LIST_MAIN, {L"Caf\u00e9 M\u00fcller", L"C:\\cabs\\one.cab", L"C:\\Maps", L"https://example.org/", L"coffee"}},
    {FAVO_LIST_MAIN, {L"only a name", nullptr, nullptr, nullptr, nullptr}},
    {FAVO_LIST_MAIN, {L"", nullptr, L"D:\\p", nullptr, L"empty name"}},
    {FAVO_LIST_OTHER, {L"other list", nullptr, nullptr, L"https://other.example/", nullptr}},
};

VARIANT* SlotsOf(FavoRecord* record, int i)
{
    VARIANT* slots[] = {&record->Name, &record->CabiPath, &record->Path, &record->URL, &record->TAG};
    return slots[i];
}

TEST(PersistenceAcrossRestart, Phase1AddsEntries)
{
    ResetFavoState();
    ASSERT_EQ(LockFavoData(), 1);
    for (const StoredEntry& entry : kEntries) {
        OwnedRecord record;
        for (int i = 0; i < 5; ++i)
            if (entry.texts[i]) SetText(*SlotsOf(record.get(), i), entry.texts[i]);
        ASSERT_EQ(AddFavoData(entry.list, record.get()), 1) << "adding " << kEntries - &entry;
    }
    ASSERT_NE(UnLockFavoData(), 0);

    HKEY marker = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kVolatileMarker.c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                              KEY_WRITE, nullptr, &marker, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(marker);
}

TEST(PersistenceAcrossRestart, Phase2ReadsThemBackAfterTheRestart)
{
    EXPECT_FALSE(RawKeyExists(kVolatileMarker))
        << "the volatile key is still there: the Wine server was not restarted after phase 1 "
           "(persistence_test.sh restarts it)";
    const LONG mainCount = 3, otherCount = 1;
    EXPECT_EQ(GetFavoCount(FAVO_LIST_MAIN), mainCount);
    EXPECT_EQ(GetFavoCount(FAVO_LIST_OTHER), otherCount);
    LONG next[] = {0, 1, 1};  // the next number to read, by list
    for (const StoredEntry& entry : kEntries) {
        OwnedRecord record;
        record->Number.lVal = next[entry.list]++;
        ASSERT_EQ(GetFavoData(entry.list, record.get()), 1) << "list " << entry.list << ", entry " << record->Number.lVal;
        for (int i = 0; i < 5; ++i) {
            std::optional<std::wstring> expected;
            if (entry.texts[i]) expected = entry.texts[i];
            EXPECT_EQ(TextOf(*SlotsOf(record.get(), i)), expected)
                << "list " << entry.list << ", entry " << record->Number.lVal << ", slot " << i + 1;
        }
    }
    ResetFavoState();
}

}  // namespace
