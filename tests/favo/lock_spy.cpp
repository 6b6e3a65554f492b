// A stand-in Quentil.dll that tells on its caller: copied beside favo.exe, it reports on
// standard error that it was loaded, every call of LockFavoData and UnLockFavoData, and, by
// patching favo.exe's
// import table when it loads, every call favo makes to OpenMutexA, any CreateMutex or
// NtOpenDirectoryObject. The
// other exports answer as for empty lists.
#include <windows.h>
#include <oleauto.h>
#include <winternl.h>

#include <cstring>

// C linkage keeps the name undecorated, so that the call in the spy below links to the function
// ntdll exports.
extern "C" NTSTATUS NTAPI NtOpenDirectoryObject(HANDLE* directory, ACCESS_MASK access, OBJECT_ATTRIBUTES* attributes);

namespace {
// Builds the whole line first and hands it to one WriteFile, so that a report is not split over
// several writes. The copied name is cut to 199 characters and a NUL; with "spy: ", the longest
// function name here (21 characters), a space and the line end, that makes at most 227 of the 512
// bytes.
void Tell(const char* what, const char* name = nullptr)
{
    char line[512];
    lstrcpynA(line, "spy: ", 400);
    lstrcatA(line, what);
    if (name) {
        lstrcatA(line, " ");
        lstrcpynA(line + lstrlenA(line), name, 200);
    }
    lstrcatA(line, "\n");
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, static_cast<DWORD>(lstrlenA(line)), &written, nullptr);
}

HANDLE WINAPI SpyOpenMutexA(DWORD access, BOOL inherit, LPCSTR name)
{
    // Reported before the real call, so that the last error the program reads afterwards comes
    // from OpenMutexA and not from WriteFile. The call below goes through this DLL's own imports,
    // which the patch leaves alone, so it does not come back here.
    Tell("OpenMutexA", name);
    return OpenMutexA(access, inherit, name);
}
HANDLE WINAPI SpyCreateMutexA(LPSECURITY_ATTRIBUTES attributes, BOOL owned, LPCSTR name)
{
    Tell("CreateMutexA", name);
    return CreateMutexA(attributes, owned, name);
}
HANDLE WINAPI SpyCreateMutexW(LPSECURITY_ATTRIBUTES attributes, BOOL owned, LPCWSTR name)
{
    // Tell takes 8-bit text, so the wide variants report the function without the mutex name.
    Tell("CreateMutexW");
    return CreateMutexW(attributes, owned, name);
}
HANDLE WINAPI SpyCreateMutexExA(LPSECURITY_ATTRIBUTES attributes, LPCSTR name, DWORD flags, DWORD access)
{
    Tell("CreateMutexExA", name);
    return CreateMutexExA(attributes, name, flags, access);
}
HANDLE WINAPI SpyCreateMutexExW(LPSECURITY_ATTRIBUTES attributes, LPCWSTR name, DWORD flags, DWORD access)
{
    Tell("CreateMutexExW");
    return CreateMutexExW(attributes, name, flags, access);
}

NTSTATUS NTAPI SpyNtOpenDirectoryObject(HANDLE* directory, ACCESS_MASK access, OBJECT_ATTRIBUTES* attributes)
{
    // Zero-filled, and the conversion gets one byte less than the array, so the text always ends
    // in a NUL. ObjectName counts its Length in bytes and need not be terminated, hence the
    // division by 2. A call without a name passes on an empty text, not null, so its line ends in
    // a space.
    char name[200] = "";
    if (attributes && attributes->ObjectName)
        WideCharToMultiByte(CP_UTF8, 0, attributes->ObjectName->Buffer, attributes->ObjectName->Length / 2, name,
                            sizeof name - 1, nullptr, nullptr);
    Tell("NtOpenDirectoryObject", name);
    return NtOpenDirectoryObject(directory, access, attributes);
}

const struct {
    const char* name;
    void* spy;
} kSpies[] = {
    {"OpenMutexA", reinterpret_cast<void*>(&SpyOpenMutexA)},
    {"CreateMutexA", reinterpret_cast<void*>(&SpyCreateMutexA)},
    {"CreateMutexW", reinterpret_cast<void*>(&SpyCreateMutexW)},
    {"CreateMutexExA", reinterpret_cast<void*>(&SpyCreateMutexExA)},
    {"CreateMutexExW", reinterpret_cast<void*>(&SpyCreateMutexExW)},
    {"NtOpenDirectoryObject", reinterpret_cast<void*>(&SpyNtOpenDirectoryObject)},
};

// Points the program's imports of the functions above, from any DLL, at the spies.
void PatchProgramImports()
{
    // A null name gives the program's own image, not this DLL; every offset read from the headers
    // below is relative to this base.
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!directory.VirtualAddress) return;
    for (auto* module = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress); module->Name;
         ++module) {
        // Two parallel arrays: the loader overwrites FirstThunk with addresses, while
        // OriginalFirstThunk still leads to the names. Both must advance together, or a spy lands
        // in another function's slot.
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // An import by ordinal carries no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            for (const auto& spy : kSpies) {
                if (std::strcmp(reinterpret_cast<const char*>(byName->Name), spy.name) != 0) continue;
                DWORD old = 0;
                // The import table may lie in a read-only page, so it is opened for the one write
                // and then given its old protection back. VirtualProtect fails without a place for
                // the previous protection, which is why the second call passes old again.
                VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old);
                slots->u1.Function = reinterpret_cast<ULONG_PTR>(spy.spy);
                VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
            }
        }
    }
}
}  // namespace

extern "C" {
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    Tell("loaded");
    PatchProgramImports();
    return TRUE;
}

// The unused parameters must stay: on x86 a WINAPI function pops its own arguments, 4 bytes here
// and 8 in the two functions that also take a record.
__declspec(dllexport) LONG WINAPI GetFavoCount(LONG) { return 0; }
__declspec(dllexport) LONG WINAPI GetFavoData(LONG, void*) { return 0; }
__declspec(dllexport) LONG WINAPI AddFavoData(LONG, void*) { return 0; }
__declspec(dllexport) LONG WINAPI RemoveAllFavoData(LONG) { return 0; }
__declspec(dllexport) LONG WINAPI LockFavoData()
{
    // No mutex is opened here, so the mutex lines in the output stem from the program's own
    // imports.
    Tell("LockFavoData");
    return 1;
}
__declspec(dllexport) LONG WINAPI UnLockFavoData()
{
    Tell("UnLockFavoData");
    return 1;
}
}
