// Quentil.dll loaded at run time, as a program does that must start without it: through the
// header's pointer types and QUENTIL_PROC, with no import library linked. The version macros
// the program was compiled with match the version resource of the DLL it loaded.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <type_traits>
#include <vector>

#include "Quentil.h"

// Each pointer type is the type of its function's address: calling convention, result and
// arguments (decltype only names the functions; nothing is linked).
static_assert(std::is_same_v<PFN_GetFavoCount, decltype(&GetFavoCount)>);
static_assert(std::is_same_v<PFN_GetFavoData, decltype(&GetFavoData)>);
static_assert(std::is_same_v<PFN_AddFavoData, decltype(&AddFavoData)>);
static_assert(std::is_same_v<PFN_RemoveAllFavoData, decltype(&RemoveAllFavoData)>);
static_assert(std::is_same_v<PFN_LockFavoData, decltype(&LockFavoData)>);
static_assert(std::is_same_v<PFN_UnLockFavoData, decltype(&UnLockFavoData)>);

namespace {

// Owns one reference to the DLL for the length of a scope. Function pointers taken from get() are
// good only while this object lives, so each test declares it before it resolves anything. A
// failed load leaves a null handle, which the tests check before they go on.
class LoadedLibrary {
public:
    LoadedLibrary() : module_(LoadLibraryW(L"Quentil.dll")) {}
    ~LoadedLibrary()
    {
        if (module_) FreeLibrary(module_);
    }
    // A copy would hold the same handle without a reference of its own, and the two destructors
    // would call FreeLibrary twice for one LoadLibraryW.
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;
    HMODULE get() const { return module_; }

private:
    HMODULE module_;
};

struct Functions {
    PFN_GetFavoCount getCount;
    PFN_GetFavoData getData;
    PFN_AddFavoData add;
    PFN_RemoveAllFavoData removeAll;
    PFN_LockFavoData lock;
    PFN_UnLockFavoData unlock;
};

// Fills the struct by position, so the order here must follow the order of the fields. A swap of
// two functions with the same signature would still compile; the name and ordinal test below would
// catch it.
Functions Resolve(HMODULE module)
{
    return {QUENTIL_PROC(module, GetFavoCount), QUENTIL_PROC(module, GetFavoData),
            QUENTIL_PROC(module, AddFavoData),  QUENTIL_PROC(module, RemoveAllFavoData),
            QUENTIL_PROC(module, LockFavoData), QUENTIL_PROC(module, UnLockFavoData)};
}

TEST(DynamicLoad, TheDllIsLoadedOnlyWhenAskedForAndGoneWhenFreed)
{
    // This needs a process in which nothing has loaded the DLL yet, so a LoadedLibrary that
    // outlived another test would make it fail. GetModuleHandleW adds no reference, so asking does
    // not keep the DLL loaded.
    ASSERT_EQ(GetModuleHandleW(L"Quentil.dll"), nullptr) << "the program imports Quentil.dll";
    {
        // The inner block ends this object's life, and with it the last reference, before the
        // final check below.
        LoadedLibrary dll;
        ASSERT_NE(dll.get(), nullptr) << "LoadLibrary failed with error " << GetLastError();
        EXPECT_EQ(GetModuleHandleW(L"Quentil.dll"), dll.get());
    }
    EXPECT_EQ(GetModuleHandleW(L"Quentil.dll"), nullptr) << "FreeLibrary left the DLL loaded";
}

struct ExportCase {
    const char* name;
    WORD ordinal;
};

// Looks up each export in three ways, by the macro, by name and by ordinal, and expects one
// address from all of them. Programs linked by ordinal depend on these numbers, so reordering the
// exports must fail here.
TEST(DynamicLoad, QuentilProcFindsEachExportByNameAtItsOrdinal)
{
    LoadedLibrary dll;
    ASSERT_NE(dll.get(), nullptr) << "LoadLibrary failed with error " << GetLastError();
    const Functions f = Resolve(dll.get());
    const struct {
        ExportCase export_;
        FARPROC byMacro;
    } cases[] = {
        {{"GetFavoCount", 1}, reinterpret_cast<FARPROC>(f.getCount)},
        {{"GetFavoData", 2}, reinterpret_cast<FARPROC>(f.getData)},
        {{"AddFavoData", 3}, reinterpret_cast<FARPROC>(f.add)},
        {{"RemoveAllFavoData", 4}, reinterpret_cast<FARPROC>(f.removeAll)},
        {{"LockFavoData", 5}, reinterpret_cast<FARPROC>(f.lock)},
        {{"UnLockFavoData", 6}, reinterpret_cast<FARPROC>(f.unlock)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.export_.name);
        FARPROC byName = GetProcAddress(dll.get(), c.export_.name);
        // Without this check an export missing under its name and its ordinal could pass, since
        // null compares equal to null.
        EXPECT_NE(byName, nullptr);
        EXPECT_EQ(c.byMacro, byName);
        // MAKEINTRESOURCEA puts the ordinal where the name pointer would go; GetProcAddress takes
        // a value that fits in the low word as an ordinal.
        EXPECT_EQ(GetProcAddress(dll.get(), MAKEINTRESOURCEA(c.export_.ordinal)), byName);
    }
}

// A name that is not text, or is a null BSTR, becomes a marker, so a failed read shows up as a
// plain mismatch instead of a crash.
std::wstring NameOf(const FavoRecord& record)
{
    return record.Name.vt == VT_BSTR && record.Name.bstrVal ? record.Name.bstrVal : L"(no name)";
}

// Frees the strings a record holds, whether the test allocated them for an add or a read stored
// them. VariantClear has nothing to free in a VT_NULL slot, and Number is left alone because it
// holds an integer.
void ClearTexts(FavoRecord& record)
{
    VariantClear(&record.Name);
    VariantClear(&record.CabiPath);
    VariantClear(&record.Path);
    VariantClear(&record.URL);
    VariantClear(&record.TAG);
}

TEST(DynamicLoad, WritesAndReadsAListThroughThePointers)
{
    LoadedLibrary dll;
    ASSERT_NE(dll.get(), nullptr) << "LoadLibrary failed with error " << GetLastError();
    const Functions f = Resolve(dll.get());
    // Checked before the first call, since calling through a null pointer would end the whole test
    // program.
    ASSERT_TRUE(f.getCount && f.getData && f.add && f.removeAll && f.lock && f.unlock);

    ASSERT_EQ(f.lock(), 1) << "another program holds the write lock";
    f.removeAll(FAVO_LIST_OTHER);  // 0 when it was empty already
    EXPECT_EQ(f.getCount(FAVO_LIST_OTHER), 0);
    const wchar_t* names[] = {L"first loaded", L"second loaded"};
    for (LONG i = 0; i < 2; ++i) {
        FavoRecord record = {};
        record.Name.vt = VT_BSTR;
        record.Name.bstrVal = SysAllocString(names[i]);
        // The zeroed record has VT_EMPTY in these slots, which the add refuses; a text that is
        // absent has to be marked VT_NULL.
        record.CabiPath.vt = record.Path.vt = record.URL.vt = record.TAG.vt = VT_NULL;
        EXPECT_EQ(f.add(FAVO_LIST_OTHER, &record), 1);
        EXPECT_EQ(record.Number.lVal, i + 1);
        ClearTexts(record);
    }
    EXPECT_NE(f.unlock(), 0);
    // The lock is not counted: one release gives it up, and a release without it returns 0.
    EXPECT_EQ(f.unlock(), 0) << "the lock was given back twice";

    // From here to the next lock call the list is read without the lock, which only the changes
    // need.
    ASSERT_EQ(f.getCount(FAVO_LIST_OTHER), 2);
    for (LONG number = 1; number <= 2; ++number) {
        FavoRecord record = {};
        record.Number.vt = VT_I4;
        record.Number.lVal = number;
        EXPECT_EQ(f.getData(FAVO_LIST_OTHER, &record), 1);
        EXPECT_EQ(NameOf(record), names[number - 1]);
        // A slot added as VT_NULL comes back as VT_NULL, not as an empty text.
        EXPECT_EQ(record.URL.vt, VT_NULL);
        ClearTexts(record);
    }

    ASSERT_EQ(f.lock(), 1);
    EXPECT_EQ(f.removeAll(FAVO_LIST_OTHER), 1);
    EXPECT_NE(f.unlock(), 0);
    EXPECT_EQ(f.getCount(FAVO_LIST_OTHER), 0);
}

// The fixed and the string version of the loaded DLL's version resource.
struct FileVersion {
    // Two 16-bit parts in each: major and minor in ms, patch and a fourth part in ls. They stay
    // zero when the resource can't be read.
    DWORD ms = 0, ls = 0;
    std::wstring text;
};

// Any failure returns what was read so far, with the rest zero or empty, and leaves it to the
// caller's comparisons to fail.
FileVersion ReadFileVersion(HMODULE module)
{
    FileVersion version;
    wchar_t path[MAX_PATH];
    // Asks the loaded module for its path, so the resource read is that of the very file the
    // loader picked.
    if (!GetModuleFileNameW(module, path, MAX_PATH)) return version;
    DWORD handle = 0;
    std::vector<BYTE> data(GetFileVersionInfoSizeW(path, &handle));
    if (data.empty() || !GetFileVersionInfoW(path, 0, static_cast<DWORD>(data.size()), data.data())) return version;
    void* fixed = nullptr;
    UINT length = 0;
    // VerQueryValueW returns pointers into data, which goes away with this function, so the
    // numbers here and the text below are copied out.
    if (VerQueryValueW(data.data(), L"\\", &fixed, &length) && length >= sizeof(VS_FIXEDFILEINFO)) {
        version.ms = static_cast<VS_FIXEDFILEINFO*>(fixed)->dwFileVersionMS;
        version.ls = static_cast<VS_FIXEDFILEINFO*>(fixed)->dwFileVersionLS;
    }
    struct Translation {
        WORD language, codePage;
    }* translation = nullptr;
    if (VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length) &&
        length >= sizeof(Translation)) {
        wchar_t query[64];
        // The strings are filed under language and code page as eight hex digits: 0x0409 and
        // 0x04b0 give \StringFileInfo\040904b0\FileVersion. That is 36 characters and a NUL, well
        // within the buffer.
        wsprintfW(query, L"\\StringFileInfo\\%04x%04x\\FileVersion", translation->language, translation->codePage);
        wchar_t* text = nullptr;
        if (VerQueryValueW(data.data(), query, reinterpret_cast<void**>(&text), &length) && text) version.text = text;
    }
    return version;
}

TEST(DynamicLoad, VersionMacrosAreThoseOfTheLoadedDll)
{
    LoadedLibrary dll;
    ASSERT_NE(dll.get(), nullptr) << "LoadLibrary failed with error " << GetLastError();
    const FileVersion version = ReadFileVersion(dll.get());
    // MAKELONG takes the low word first, so minor comes before major: 1.2 gives 0x00010002. In the
    // next line patch 3 gives 0x00030000, with the fourth part zero.
    EXPECT_EQ(version.ms, static_cast<DWORD>(MAKELONG(QUENTIL_VERSION_MINOR, QUENTIL_VERSION_MAJOR)));
    EXPECT_EQ(version.ls, static_cast<DWORD>(MAKELONG(0, QUENTIL_VERSION_PATCH)));
    const std::string text = QUENTIL_VERSION_STRING;
    // Widens the macro's text one char at a time, which is right as long as the version is plain
    // ASCII.
    EXPECT_EQ(version.text, std::wstring(text.begin(), text.end()));
    EXPECT_EQ(QUENTIL_VERSION, QUENTIL_MAKE_VERSION(QUENTIL_VERSION_MAJOR, QUENTIL_VERSION_MINOR, QUENTIL_VERSION_PATCH));
}

// The pairs sit where a lower part starts again from zero: 1.0.99 must stay below 1.1.0, so a
// patch of 99 may not spill into the minor number.
TEST(DynamicLoad, MadeVersionsCompareAsTheirReleases)
{
    const struct {
        long older, newer;
    } cases[] = {
        {QUENTIL_MAKE_VERSION(1, 0, 0), QUENTIL_MAKE_VERSION(1, 0, 1)},
        {QUENTIL_MAKE_VERSION(1, 0, 99), QUENTIL_MAKE_VERSION(1, 1, 0)},
        {QUENTIL_MAKE_VERSION(1, 99, 99), QUENTIL_MAKE_VERSION(2, 0, 0)},
        {QUENTIL_MAKE_VERSION(0, 9, 0), QUENTIL_MAKE_VERSION(1, 0, 0)},
    };
    for (const auto& c : cases) EXPECT_LT(c.older, c.newer) << c.older << " against " << c.newer;
}

}  // namespace
