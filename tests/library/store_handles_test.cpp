// Every entry operation closes what it opened, on success and failure paths alike.
#include <gtest/gtest.h>

#include "favo_test_support.h"

namespace {

void AddNamed(LONG list)
{
    OwnedRecord record;
    SetText(record->Name, L"n");
    SetText(record->URL, L"u");
    AddFavoData(list, record.get());
}

void AddFailingOnUrl()
{
    OwnedRecord record;
    SetText(record->Name, L"n");
    record->URL.vt = VT_EMPTY;
    AddFavoData(FAVO_LIST_MAIN, record.get());
}

void Read(LONG list, LONG number)
{
    OwnedRecord record;
    record->Number.lVal = number;
    GetFavoData(list, &record.record);
}

TEST(StoreHandles, NoHandleStaysOpenOnAnyPath)
{
    ResetFavoState();
    const struct {
        const char* what;
        void (*run)();
    } paths[] = {
        {"add with the lock", [] { LockFavoData(); AddNamed(FAVO_LIST_MAIN); UnLockFavoData(); }},
        {"add without the lock", [] { AddNamed(FAVO_LIST_MAIN); }},
        {"add failing on a slot", [] { LockFavoData(); AddFailingOnUrl(); UnLockFavoData(); }},
        {"add to a full list", [] {
             LockFavoData();
             EXPECT_TRUE(AddUntilFull(FAVO_LIST_OTHER, AddNamed))
                 << "the list did not fill in " << FAVO_MAX_ENTRIES << " adds";
             AddNamed(FAVO_LIST_OTHER);
             UnLockFavoData();
         }},
        {"add to an unknown list", [] { LockFavoData(); AddNamed(7); UnLockFavoData(); }},
        {"read an entry", [] { Read(FAVO_LIST_MAIN, 1); }},
        {"read a missing entry", [] { Read(FAVO_LIST_MAIN, 98); }},
        {"read a missing list", [] { Read(FAVO_LIST_MAIN + 1000, 1); }},
        {"read out of range", [] { Read(FAVO_LIST_MAIN, 100); }},
        {"clear without the lock", [] { RemoveAllFavoData(FAVO_LIST_MAIN); }},
        {"clear failing on a foreign key", [] {
             RawCreateKey(std::string(kMainListPath) + "\\x");
             LockFavoData();
             RemoveAllFavoData(FAVO_LIST_MAIN);
             UnLockFavoData();
             RawDeleteTree(std::string(kMainListPath) + "\\x");
         }},
        {"clear a list", [] { LockFavoData(); RemoveAllFavoData(FAVO_LIST_OTHER); UnLockFavoData(); }},
    };
    for (const auto& path : paths) {
        path.run();  // warm up whatever the system allocates once
        size_t before = CountOwnHandles();
        ASSERT_GT(before, 0u);
        for (int i = 0; i < 10; ++i) path.run();
        EXPECT_EQ(CountOwnHandles(), before) << path.what;
    }
    ResetFavoState();
}

}  // namespace
