// Running out of memory inside the library. The tests replace the DLL's own imports of the
// allocators (its import address table) with versions that fail on demand, and check that
// every call that meets a failure returns 0, frees what it allocated, closes what it opened
// and leaves no text behind in a slot it was filling.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "favo_test_support.h"
#include "import_patch.h"

namespace {

// What the library allocated and freed through its imports since the last Reset.
struct AllocationLedger {
    int allowed = 0;  // allocations still granted; the next one after that fails
    bool failed = false;
    std::set<void*> heapBlocks;
    std::set<BSTR> texts;
    // Texts the caller owns, and those of them the library tried to release (which are
    // then left alone, so that the caller can still free them itself).
    std::set<BSTR> callerTexts;
    std::set<BSTR> releasedCallerTexts;

    void Reset(int allow)
    {
        allowed = allow;
        failed = false;
        heapBlocks.clear();
        texts.clear();
        callerTexts.clear();
        releasedCallerTexts.clear();
    }
    // True when the text is the caller's: its release is noted and not carried out.
    bool CatchCallerText(BSTR text)
    {
        if (!callerTexts.count(text)) return false;
        releasedCallerTexts.insert(text);
        return true;
    }
    bool Grant()
    {
        if (allowed-- > 0) return true;
        failed = true;
        return false;
    }
} g_ledger;

LPVOID WINAPI CountedHeapAlloc(HANDLE heap, DWORD flags, SIZE_T size)
{
    if (!g_ledger.Grant()) return nullptr;
    void* block = HeapAlloc(heap, flags, size);
    g_ledger.heapBlocks.insert(block);
    return block;
}

BOOL WINAPI CountedHeapFree(HANDLE heap, DWORD flags, LPVOID block)
{
    g_ledger.heapBlocks.erase(block);
    return HeapFree(heap, flags, block);
}

BSTR WINAPI CountedSysAllocStringLen(const OLECHAR* text, UINT length)
{
    if (!g_ledger.Grant()) return nullptr;
    BSTR result = SysAllocStringLen(text, length);
    g_ledger.texts.insert(result);
    return result;
}

HRESULT WINAPI CountedVariantClear(VARIANTARG* slot)
{
    if (slot->vt == VT_BSTR) {
        if (g_ledger.CatchCallerText(slot->bstrVal)) {
            slot->vt = VT_EMPTY;  // what VariantClear leaves
            return S_OK;
        }
        g_ledger.texts.erase(slot->bstrVal);
    }
    return VariantClear(slot);
}

void WINAPI CountedSysFreeString(BSTR text)
{
    if (g_ledger.CatchCallerText(text)) return;
    g_ledger.texts.erase(text);
    SysFreeString(text);
}

class OutOfMemory : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetFavoState();
        module_ = GetModuleHandleA("Quentil.dll");
        ASSERT_NE(module_, nullptr);
        ASSERT_TRUE(heapAlloc_.applied());
        ASSERT_TRUE(heapFree_.applied());
        ASSERT_TRUE(bstrAlloc_.applied());
        ASSERT_TRUE(variantClear_.applied());
    }
    void TearDown() override { ResetFavoState(); }

    HMODULE module_ = GetModuleHandleA("Quentil.dll");
    ImportPatch heapAlloc_{module_, "KERNEL32.dll", "HeapAlloc", reinterpret_cast<void*>(&CountedHeapAlloc)};
    ImportPatch heapFree_{module_, "KERNEL32.dll", "HeapFree", reinterpret_cast<void*>(&CountedHeapFree)};
    ImportPatch bstrAlloc_{module_, "OLEAUT32.dll", "SysAllocStringLen", reinterpret_cast<void*>(&CountedSysAllocStringLen)};
    ImportPatch variantClear_{module_, "OLEAUT32.dll", "VariantClear", reinterpret_cast<void*>(&CountedVariantClear)};
    // The library frees texts through VariantClear; should it ever import SysFreeString, its
    // calls are watched as well.
    ImportPatch sysFreeString_{module_, "OLEAUT32.dll", "SysFreeString", reinterpret_cast<void*>(&CountedSysFreeString)};
};

TEST_F(OutOfMemory, ReadingFailsCleanlyAtEveryAllocation)
{
    const char* names[] = {"Name", "CabiPath", "Path", "URL", "TAG"};
    for (const char* name : names)
        RawSetValue(std::string(kMainListPath) + "\\1", name, REG_SZ, std::string(name) + " text" + '\0');
    {
        OwnedRecord warmUp;  // whatever the system opens once for the first read
        warmUp->Number.lVal = 1;
        g_ledger.Reset(1000);
        ASSERT_EQ(GetFavoData(FAVO_LIST_MAIN, warmUp.get()), 1);
    }
    bool succeeded = false;
    for (int allow = 0; !succeeded && allow < 32; ++allow) {
        OwnedRecord record;
        record->Number.lVal = 1;
        VARIANT* slots[] = {&record->Name, &record->CabiPath, &record->Path, &record->URL, &record->TAG};
        // The caller's own texts in every slot: a read overwrites them and never frees them.
        g_ledger.Reset(allow);
        BSTR callerTexts[5];
        for (size_t i = 0; i < 5; ++i) {
            callerTexts[i] = SysAllocString(L"the caller's");
            slots[i]->vt = VT_BSTR;
            slots[i]->bstrVal = callerTexts[i];
            g_ledger.callerTexts.insert(callerTexts[i]);
        }
        const size_t handles = CountOwnHandles();
        LONG result = GetFavoData(FAVO_LIST_MAIN, record.get());
        EXPECT_EQ(CountOwnHandles(), handles) << "a key was left open, allowance " << allow;
        EXPECT_TRUE(g_ledger.heapBlocks.empty()) << "a buffer was not freed, allowance " << allow;
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(g_ledger.releasedCallerTexts.count(callerTexts[i]), 0u) << "the caller's " << names[i] << " text was released, allowance " << allow;
        for (BSTR text : callerTexts) SysFreeString(text);
        if (g_ledger.failed) {
            EXPECT_EQ(result, 0) << "allowance " << allow;
            for (const VARIANT* slot : slots) EXPECT_EQ(slot->vt, VT_NULL) << "allowance " << allow;
            EXPECT_TRUE(g_ledger.texts.empty()) << "a text was left allocated, allowance " << allow;
        } else {
            succeeded = true;
            EXPECT_EQ(result, 1);
            for (size_t i = 0; i < 5; ++i) EXPECT_EQ(TextOf(*slots[i]), std::wstring(names[i], names[i] + strlen(names[i])) + L" text");
        }
    }
    EXPECT_TRUE(succeeded) << "no allowance let the read through";
}

TEST_F(OutOfMemory, AddingFailsCleanlyAtEveryAllocation)
{
    ASSERT_EQ(LockFavoData(), 1);
    bool succeeded = false;
    for (int allow = 0; !succeeded && allow < 32; ++allow) {
        RemoveAllFavoData(FAVO_LIST_MAIN);
        ASSERT_EQ(GetFavoCount(FAVO_LIST_MAIN), 0);
        OwnedRecord record;
        for (VARIANT* slot : {&record->Name, &record->CabiPath, &record->Path, &record->URL, &record->TAG})
            SetText(*slot, L"text");
        g_ledger.Reset(allow);
        LONG result = AddFavoData(FAVO_LIST_MAIN, record.get());
        EXPECT_TRUE(g_ledger.heapBlocks.empty()) << "a buffer was not freed, allowance " << allow;
        EXPECT_EQ(result, g_ledger.failed ? 0 : 1) << "allowance " << allow;
        succeeded = !g_ledger.failed;
    }
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(RawValueNames(std::string(kMainListPath) + "\\1").size(), 5u);
}

}  // namespace
