// Running out of memory inside the library. The tests replace the DLL's own imports of the
// allocators (its import address table) with versions that fail on demand, and check that
// every call that meets a failure returns 0, frees what it allocated and leaves no text
// behind in a slot it was filling.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "favo_test_support.h"

namespace {

// Replaces one imported function of a module for the lifetime of the object.
class ImportPatch {
public:
    ImportPatch(HMODULE module, const char* dll, const char* function, void* replacement)
    {
        auto* base = reinterpret_cast<BYTE*>(module);
        auto* nt = reinterpret_cast<IMAGE_NT_HEADERS32*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
        DWORD rva = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
        for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + rva); d->Name; ++d) {
            if (_stricmp(reinterpret_cast<char*>(base + d->Name), dll) != 0) continue;
            auto* names = reinterpret_cast<IMAGE_THUNK_DATA32*>(base + d->OriginalFirstThunk);
            auto* slots = reinterpret_cast<IMAGE_THUNK_DATA32*>(base + d->FirstThunk);
            for (; names->u1.AddressOfData; ++names, ++slots) {
                if (IMAGE_SNAP_BY_ORDINAL32(names->u1.Ordinal)) continue;
                auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                if (strcmp(reinterpret_cast<char*>(byName->Name), function) == 0) slot_ = reinterpret_cast<void**>(&slots->u1.Function);
            }
        }
        if (slot_) {
            original_ = *slot_;
            Write(replacement);
        }
    }
    ~ImportPatch()
    {
        if (slot_) Write(original_);
    }
    bool applied() const { return slot_ != nullptr; }

private:
    void Write(void* value)
    {
        DWORD old;
        VirtualProtect(slot_, sizeof *slot_, PAGE_READWRITE, &old);
        *slot_ = value;
        VirtualProtect(slot_, sizeof *slot_, old, &old);
    }
    void** slot_ = nullptr;
    void* original_ = nullptr;
};

// What the library allocated and freed through its imports since the last Reset.
struct AllocationLedger {
    int allowed = 0;  // allocations still granted; the next one after that fails
    bool failed = false;
    std::set<void*> heapBlocks;
    std::set<BSTR> texts;

    void Reset(int allow)
    {
        allowed = allow;
        failed = false;
        heapBlocks.clear();
        texts.clear();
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
    if (slot->vt == VT_BSTR) g_ledger.texts.erase(slot->bstrVal);
    return VariantClear(slot);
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
};

TEST_F(OutOfMemory, ReadingFailsCleanlyAtEveryAllocation)
{
    const char* names[] = {"Name", "CabiPath", "Path", "URL", "TAG"};
    for (const char* name : names)
        RawSetValue(std::string(kMainListPath) + "\\1", name, REG_SZ, std::string(name) + " text" + '\0');
    bool succeeded = false;
    for (int allow = 0; !succeeded && allow < 32; ++allow) {
        OwnedRecord record;
        record->Number.lVal = 1;
        g_ledger.Reset(allow);
        LONG result = GetFavoData(FAVO_LIST_MAIN, record.get());
        EXPECT_TRUE(g_ledger.heapBlocks.empty()) << "a buffer was not freed, allowance " << allow;
        const VARIANT* slots[] = {&record->Name, &record->CabiPath, &record->Path, &record->URL, &record->TAG};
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
