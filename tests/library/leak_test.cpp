// 10,000 mixed calls, failure paths included, must not grow the process's handles, its
// private memory or the busy bytes of its heap beyond a small fixed allowance.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "favo_test_support.h"

namespace {

// A few handles or bytes may come and go with the system's own caches; a leak per call
// would show as thousands.
constexpr size_t kHandleAllowance = 2;
constexpr SIZE_T kPrivateAllowance = 256 * 1024;
constexpr SIZE_T kHeapAllowance = 16 * 1024;
constexpr int kWarmUpCalls = 1000;
constexpr int kMeasuredCalls = 10000;

// Committed private memory of the whole address space (the system's own counter reads 0
// under Wine).
SIZE_T PrivateBytes()
{
    SIZE_T total = 0;
    MEMORY_BASIC_INFORMATION region = {};
    for (const BYTE* address = nullptr;
         VirtualQuery(address, &region, sizeof region) == sizeof region;
         address = static_cast<const BYTE*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
        if (static_cast<const BYTE*>(region.BaseAddress) + region.RegionSize < address) break;
    }
    return total;
}

// Bytes in use in every heap of the process.
SIZE_T HeapBusyBytes()
{
    HANDLE heaps[64];
    DWORD count = GetProcessHeaps(64, heaps);
    SIZE_T busy = 0;
    for (DWORD i = 0; i < count && i < 64; ++i) {
        HeapLock(heaps[i]);
        PROCESS_HEAP_ENTRY entry = {};
        while (HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) busy += entry.cbData;
        HeapUnlock(heaps[i]);
    }
    return busy;
}

const std::wstring kLongText(64 * 1024, L'q');

void Add(LONG list, const std::wstring& name, VARTYPE urlTag = VT_NULL)
{
    OwnedRecord record;
    SetText(record->Name, name);
    SetText(record->Path, L"C:\\path");
    if (urlTag != VT_NULL) record->URL.vt = urlTag;  // VT_EMPTY: the add stops there
    AddFavoData(list, record.get());
    if (record->URL.vt != VT_BSTR) record->URL.vt = VT_NULL;
}

void Read(LONG list, LONG number)
{
    OwnedRecord record;
    record->Number.lVal = number;
    GetFavoData(list, record.get());
}

// One call of a mix that walks every success and failure path there is.
void MixedCall(int i)
{
    switch (i % 24) {
    case 0: LockFavoData(); break;
    case 1: LockFavoData(); break;                       // refused: already held
    case 2: Add(FAVO_LIST_MAIN, L"entry " + std::to_wstring(i)); break;
    case 3: Add(FAVO_LIST_MAIN, L"stops at URL", VT_EMPTY); break;
    case 4: Add(FAVO_LIST_OTHER, kLongText); break;
    case 5: Read(FAVO_LIST_MAIN, 1); break;
    case 6: Read(FAVO_LIST_OTHER, GetFavoCount(FAVO_LIST_OTHER)); break;  // the long text
    case 7: Read(FAVO_LIST_MAIN, 98); break;              // missing entry
    case 8: Read(FAVO_LIST_MAIN, 100); break;             // out of range
    case 9: GetFavoData(FAVO_LIST_MAIN, nullptr); break;
    case 10: Read(9, 1); break;                           // unknown list
    case 11: GetFavoCount(FAVO_LIST_MAIN); break;
    case 12: GetFavoCount(-3); break;
    case 13: AddFavoData(FAVO_LIST_MAIN, nullptr); break;
    case 14: Add(5, L"unknown list"); break;
    case 15: RawCreateKey(std::string(kOtherListPath) + "\\x"); break;  // the next clear fails
    case 16: RemoveAllFavoData(FAVO_LIST_OTHER); break;
    case 17: RawDeleteTree(std::string(kOtherListPath) + "\\x"); break;
    case 18: RemoveAllFavoData(FAVO_LIST_OTHER); break;
    case 19: UnLockFavoData(); break;
    case 20: UnLockFavoData(); break;                     // not held
    case 21: Add(FAVO_LIST_MAIN, L"without the lock"); break;
    case 22: RemoveAllFavoData(FAVO_LIST_MAIN); break;    // without the lock
    case 23:
        // A full list now and then, so that the 100th add is refused.
        if (i % (24 * 40) == 23) {
            LockFavoData();
            EXPECT_TRUE(AddUntilFull(FAVO_LIST_MAIN, [](LONG list) { Add(list, L"filler"); }))
                << "the list did not fill in " << FAVO_MAX_ENTRIES << " adds";
            Add(FAVO_LIST_MAIN, L"one too many");
            RemoveAllFavoData(FAVO_LIST_MAIN);
            UnLockFavoData();
        }
        break;
    }
}

TEST(Leaks, TenThousandMixedCallsGrowNothing)
{
    ResetFavoState();
    for (int i = 0; i < kWarmUpCalls; ++i) MixedCall(i);
    const size_t handles = CountOwnHandles();
    const SIZE_T privateBytes = PrivateBytes();
    const SIZE_T heapBytes = HeapBusyBytes();
    ASSERT_GT(handles, 0u) << "the system reports no handles for this process";
    ASSERT_GT(privateBytes, 0u) << "the system reports no private memory for this process";
    ASSERT_GT(heapBytes, 0u);

    for (int i = 0; i < kMeasuredCalls; ++i) MixedCall(i);
    const size_t handlesAfter = CountOwnHandles();
    const SIZE_T privateAfter = PrivateBytes();
    const SIZE_T heapAfter = HeapBusyBytes();
    printf("leak: handles %zu -> %zu, private bytes %lu -> %lu, heap busy bytes %lu -> %lu\n",
           handles, handlesAfter, static_cast<unsigned long>(privateBytes),
           static_cast<unsigned long>(privateAfter), static_cast<unsigned long>(heapBytes),
           static_cast<unsigned long>(heapAfter));
    EXPECT_LE(handlesAfter, handles + kHandleAllowance);
    EXPECT_LE(privateAfter, privateBytes + kPrivateAllowance);
    EXPECT_LE(heapAfter, heapBytes + kHeapAllowance);
    ResetFavoState();
}

}  // namespace
