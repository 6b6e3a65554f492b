// The module as the loader sees it, and counting the entries of a list.
#include <gtest/gtest.h>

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
    auto* nt = AtRva<IMAGE_NT_HEADERS32>(module, dos->e_lfanew);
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
    EXPECT_EQ(nt->FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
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

// Calls fn with its arguments pushed by hand and returns how far the stack pointer moved:
// 0 when the callee pops its arguments (stdcall), their size when it leaves them (cdecl).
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

}  // namespace
