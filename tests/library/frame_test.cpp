// The module as the loader sees it, and counting the entries of a list.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "favo_test_support.h"

namespace {

class Counting : public ::testing::Test {
protected:
    void SetUp() override { ResetFavoState(); }
    void TearDown() override { ResetFavoState(); }
};

TEST_F(Counting, MissingListKeyCountsZero)
{
    EXPECT_EQ(GetFavoCount(FAVO_LIST_MAIN), 0);
    EXPECT_EQ(GetFavoCount(FAVO_LIST_OTHER), 0);
    EXPECT_FALSE(RawKeyExists(kMainListPath)) << "counting must not create the list key";
}

TEST_F(Counting, EverySubkeyCountsWhateverItsName)
{
    for (const char* name : {"1", "2", "3", "x", "0"})
        RawCreateKey(std::string(kMainListPath) + "\\" + name);
    RawSetValue(kMainListPath, "stray", REG_SZ, std::string("v\0", 2));  // values are not entries
    EXPECT_EQ(GetFavoCount(FAVO_LIST_MAIN), 5);
}

TEST_F(Counting, ListsAreCountedApart)
{
    for (const char* name : {"1", "2", "3"}) RawCreateKey(std::string(kMainListPath) + "\\" + name);
    RawCreateKey(std::string(kOtherListPath) + "\\1");
    EXPECT_EQ(GetFavoCount(FAVO_LIST_MAIN), 3);
    EXPECT_EQ(GetFavoCount(FAVO_LIST_OTHER), 1);
    RawCreateKey(std::string(kMainListPath) + "\\4");
    EXPECT_EQ(GetFavoCount(FAVO_LIST_OTHER), 1);
}

TEST_F(Counting, UnknownListTypeCountsZero)
{
    // The hive's root has subkeys ("Software" at least); an unknown type must not count them.
    RawCreateKey(std::string(kMainListPath) + "\\1");
    for (LONG type : {0L, 3L, -1L, 0x7fffffffL, static_cast<LONG>(0x80000000UL)})
        EXPECT_EQ(GetFavoCount(type), 0) << "type " << type;
}

TEST_F(Counting, KeyThatCannotBeReadCountsZero)
{
    // A value where the list key belongs: nothing to open.
    RawSetValue("Software\\Halvoreth\\FavoritesData", "MORVANE", REG_SZ, std::string("\0", 1));
    EXPECT_EQ(GetFavoCount(FAVO_LIST_MAIN), 0);
}

// The loaded image's own tables.
struct ImageTables {
    std::string moduleName;
    std::map<WORD, std::string> exportsByOrdinal;
    std::set<std::string> importedDlls;
};

template <typename T>
const T* AtRva(HMODULE module, DWORD rva)
{
    return reinterpret_cast<const T*>(reinterpret_cast<const BYTE*>(module) + rva);
}

ImageTables ReadImageTables(HMODULE module)
{
    ImageTables tables;
    auto* dos = AtRva<IMAGE_DOS_HEADER>(module, 0);
    auto* nt = AtRva<IMAGE_NT_HEADERS>(module, dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& exportDir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    auto* exports = AtRva<IMAGE_EXPORT_DIRECTORY>(module, exportDir.VirtualAddress);
    tables.moduleName = AtRva<char>(module, exports->Name);
    auto* names = AtRva<DWORD>(module, exports->AddressOfNames);
    auto* ordinals = AtRva<WORD>(module, exports->AddressOfNameOrdinals);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        tables.exportsByOrdinal[static_cast<WORD>(exports->Base + ordinals[i])] = AtRva<char>(module, names[i]);
    EXPECT_EQ(exports->NumberOfFunctions, exports->NumberOfNames) << "no export without a name";

    const IMAGE_DATA_DIRECTORY& importDir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* entry = AtRva<IMAGE_IMPORT_DESCRIPTOR>(module, importDir.VirtualAddress); entry->Name; ++entry) {
        std::string name = AtRva<char>(module, entry->Name);
        for (char& c : name) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        tables.importedDlls.insert(name);
    }
#ifdef _WIN64
    EXPECT_EQ(nt->FileHeader.Machine, IMAGE_FILE_MACHINE_AMD64);
#else
    EXPECT_EQ(nt->FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
#endif
    EXPECT_TRUE(nt->FileHeader.Characteristics & IMAGE_FILE_DLL);
    return tables;
}

class Module : public ::testing::Test {
protected:
    void SetUp() override
    {
        module_ = LoadLibraryW((ProgramDir() + L"\\Quentil.dll").c_str());
        ASSERT_NE(module_, nullptr);
    }
    void TearDown() override
    {
        if (module_) FreeLibrary(module_);
    }
    HMODULE module_ = nullptr;
};

struct ExportCase {
    WORD ordinal;
    const char* name;
    int argumentBytes;  // what the callee pops: the @N a decorated name would carry
};

constexpr ExportCase kExports[] = {
    {1, "GetFavoCount", 4},      {2, "GetFavoData", 8},  {3, "AddFavoData", 8},
    {4, "RemoveAllFavoData", 4}, {5, "LockFavoData", 0}, {6, "UnLockFavoData", 0},
};

TEST_F(Module, ExportsTheSixFunctionsAtTheirOrdinals)
{
    std::map<WORD, std::string> expected;
    for (const ExportCase& e : kExports) expected[e.ordinal] = e.name;
    ImageTables tables = ReadImageTables(module_);
    EXPECT_EQ(tables.moduleName, "Quentil.dll");
    EXPECT_EQ(tables.exportsByOrdinal, expected);
    for (const ExportCase& e : kExports) {
        FARPROC byName = GetProcAddress(module_, e.name);
        EXPECT_NE(byName, nullptr) << e.name;
        EXPECT_EQ(byName, GetProcAddress(module_, MAKEINTRESOURCEA(e.ordinal))) << e.name;
        std::string decorated = std::string(e.name) + "@" + std::to_string(e.argumentBytes);
        EXPECT_EQ(GetProcAddress(module_, decorated.c_str()), nullptr) << decorated;
    }
}

TEST_F(Module, ImportsSystemDllsOnly)
{
    const std::set<std::string> system = {"kernel32.dll", "advapi32.dll", "oleaut32.dll",
                                          "msvcrt.dll",  "user32.dll",   "ntdll.dll"};
    for (const std::string& dll : ReadImageTables(module_).importedDlls)
        EXPECT_TRUE(system.count(dll)) << "imports " << dll;
}

#ifndef _WIN64
// Calls fn with its arguments pushed by hand and returns how far the stack pointer moved:
// 0 when the callee pops its arguments (stdcall), their size when it leaves them (cdecl).
// x64 has one calling convention, in which the caller owns the stack: x86 only.
int StackMovedByCall(FARPROC fn, int argumentBytes)
{
    int moved;
    __asm__ volatile(
        "movl %%esp, %%esi\n\t"
        "1: testl %%ecx, %%ecx\n\t"
        "jz 2f\n\t"
        "pushl $0\n\t"  // list type 0 and a null record: refused without side effects
        "subl $4, %%ecx\n\t"
        "jmp 1b\n\t"
        "2: call *%2\n\t"
        "movl %%esi, %0\n\t"
        "subl %%esp, %0\n\t"
        "movl %%esi, %%esp\n\t"
        : "=&r"(moved), "+c"(argumentBytes)
        : "r"(fn)
        : "eax", "edx", "esi", "memory", "cc");
    return moved;
}

TEST_F(Module, ExportsPopTheirOwnArguments)
{
    ResetFavoState();
    for (const ExportCase& e : kExports)
        EXPECT_EQ(StackMovedByCall(GetProcAddress(module_, e.name), e.argumentBytes), 0) << e.name;
    ResetFavoState();
}
#else
// x64 unwinds through every frame with the images' unwind tables: each export has its entry,
// or an exception raised below it (an access violation on a caller's bad record, say) could
// never reach the caller's handler.
TEST_F(Module, EveryExportHasUnwindInformation)
{
    for (const ExportCase& e : kExports) {
        DWORD64 base = 0;
        auto address = reinterpret_cast<DWORD64>(GetProcAddress(module_, e.name));
        EXPECT_NE(RtlLookupFunctionEntry(address, &base, nullptr), nullptr) << e.name;
        EXPECT_EQ(base, reinterpret_cast<DWORD64>(module_)) << e.name;
    }
}
#endif

// The record as bytes: six slots of one VARIANT each (16 bytes on x86, 96 in all; 24 on x64,
// 144 in all), and reading takes the number from bytes 8-11 only and leaves the rest of
// the Number slot as it was.
#ifdef _WIN64
constexpr size_t kRecordSize = 144, kSlotSize = 24;
#else
constexpr size_t kRecordSize = 96, kSlotSize = 16;
#endif

TEST(RecordLayout, SixSlotsOfOneVariantWithTheNumberAtBytes8To11)
{
    EXPECT_EQ(sizeof(FavoRecord), kRecordSize);
    EXPECT_EQ(sizeof(VARIANT), kSlotSize);
    EXPECT_EQ(offsetof(FavoRecord, TAG), 5 * kSlotSize);

    ResetFavoState();
    RawSetValue(std::string(kMainListPath) + "\\2", "Name", REG_SZ, std::string("two\0", 4));
    // Number 2 at bytes 8-11 and 0x01 in every other byte: a number read from anywhere else,
    // or wider (bytes 8-15 on x64), names no entry.
    alignas(8) unsigned char bytes[kRecordSize];
    memset(bytes, 0x01, sizeof bytes);
    const LONG number = 2;
    memcpy(bytes + 8, &number, sizeof number);
    auto* record = reinterpret_cast<FavoRecord*>(bytes);
    for (VARIANT* slot : {&record->Name, &record->CabiPath, &record->Path, &record->URL, &record->TAG})
        slot->vt = VT_NULL;
    unsigned char numberSlot[kSlotSize];
    memcpy(numberSlot, bytes, kSlotSize);
    ASSERT_EQ(GetFavoData(FAVO_LIST_MAIN, record), 1);
    EXPECT_EQ(TextOf(record->Name), std::wstring(L"two")) << "read the entry of bytes 8-11";
    EXPECT_EQ(memcmp(numberSlot, bytes, kSlotSize), 0) << "the Number slot is left as it was";
    for (VARIANT* slot : {&record->Name, &record->CabiPath, &record->Path, &record->URL, &record->TAG})
        VariantClear(slot);
    ResetFavoState();
}

// Adding writes the number into bytes 8-11 and nothing else of the caller's record: the tag
// and reserved bytes of Number, the four bytes after its value (the upper half of a 64-bit
// store) and every text slot stay as the caller left them, whether the add succeeds or not.
TEST(RecordLayout, AddingWritesOnlyTheNumberAtBytes8To11)
{
    const struct {
        const char* what;
        bool lock;
        int entries;        // entries 1..entries made first
        bool firstDeleted;  // then key 1 deleted, leaving key entries at count + 1: the add is refused
        LONG result;
        LONG number;        // what the add puts at bytes 8-11
    } cases[] = {
        {"an add that succeeds", true, 2, false, 1, 3},
        {"an add without the lock", false, 1, false, 0, 2},
        {"an add refused by a key in the way", true, 3, true, 0, 3},
    };
    for (const auto& c : cases) {
        ResetFavoState();
        for (int n = 1; n <= c.entries; ++n)
            RawSetValue(std::string(kMainListPath) + "\\" + std::to_string(n), "Name", REG_SZ, std::string("x\0", 2));
        if (c.firstDeleted) RawDeleteTree(std::string(kMainListPath) + "\\1");
        if (c.lock) ASSERT_EQ(LockFavoData(), 1) << c.what;

        // A byte pattern the add cannot make by chance: each byte its own value.
        alignas(8) unsigned char bytes[kRecordSize];
        for (size_t i = 0; i < kRecordSize; ++i) bytes[i] = static_cast<unsigned char>(0x80 + i);
        auto* record = reinterpret_cast<FavoRecord*>(bytes);
        record->Number.vt = VT_I4;
        for (VARIANT* slot : {&record->CabiPath, &record->Path, &record->URL, &record->TAG})
            slot->vt = VT_NULL;
        record->Name.vt = VT_BSTR;
        const BSTR name = SysAllocString(L"added");
        record->Name.bstrVal = name;
        unsigned char before[kRecordSize];
        memcpy(before, bytes, kRecordSize);

        EXPECT_EQ(AddFavoData(FAVO_LIST_MAIN, record), c.result) << c.what;
        LONG number = 0;
        memcpy(&number, bytes + 8, sizeof number);
        EXPECT_EQ(number, c.number) << c.what << ": the number at bytes 8-11";
        std::string changed;  // the offsets of the bytes the add should have left alone
        for (size_t i = 2; i < kRecordSize; ++i)
            if ((i < 8 || i >= 12) && bytes[i] != before[i]) changed += " " + std::to_string(i);
        EXPECT_EQ(changed, "") << c.what << ": bytes of the record changed";
        SysFreeString(name);
        ResetFavoState();
    }
}

}  // namespace
