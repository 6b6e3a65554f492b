#include "registry_call_count.h"

#include <cstring>

namespace {
volatile LONG g_calls = 0;

// One thunk: counts, then jumps to `target` with every register and the stack as they came.
// x64: mov rax, &g_calls; lock inc dword [rax]; mov rax, target; jmp rax (rax is free at a call).
// x86: lock inc dword [&g_calls]; mov eax, target; jmp eax (eax is free at a call).
void* MakeThunk(void* target)
{
    unsigned char* code = static_cast<unsigned char*>(
        VirtualAlloc(nullptr, 32, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE));
    if (!code) return nullptr;
    unsigned char* at = code;
    auto put = [&at](const void* bytes, size_t size) {
        memcpy(at, bytes, size);
        at += size;
    };
    const void* counter = const_cast<LONG*>(&g_calls);
#ifdef _WIN64
    const unsigned char movRax[] = {0x48, 0xB8}, lockInc[] = {0xF0, 0xFF, 0x00}, jmpRax[] = {0xFF, 0xE0};
    put(movRax, 2);
    put(&counter, 8);
    put(lockInc, 3);
    put(movRax, 2);
    put(&target, 8);
    put(jmpRax, 2);
#else
    const unsigned char lockInc[] = {0xF0, 0xFF, 0x05}, movEax[] = {0xB8}, jmpEax[] = {0xFF, 0xE0};
    put(lockInc, 3);
    put(&counter, 4);
    put(movEax, 1);
    put(&target, 4);
    put(jmpEax, 2);
#endif
    FlushInstructionCache(GetCurrentProcess(), code, static_cast<SIZE_T>(at - code));
    return code;
}
}  // namespace

bool CountRegistryCallsOf(HMODULE module)
{
    auto* base = reinterpret_cast<unsigned char*>(module);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!imports.VirtualAddress) return false;
    for (auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); dll->Name; ++dll) {
        const char* dllName = reinterpret_cast<const char*>(base + dll->Name);
        bool advapi = lstrcmpiA(dllName, "ADVAPI32.dll") == 0, ntdll = lstrcmpiA(dllName, "ntdll.dll") == 0;
        if (!advapi && !ntdll) continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + (dll->OriginalFirstThunk ? dll->OriginalFirstThunk
                                                                                         : dll->FirstThunk));
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            const char* name = reinterpret_cast<const char*>(byName->Name);
            bool registry = advapi ? strncmp(name, "Reg", 3) == 0 : strncmp(name, "Nt", 2) == 0 && strstr(name, "Key");
            if (!registry) continue;
            void* thunk = MakeThunk(reinterpret_cast<void*>(slots->u1.Function));
            DWORD was = 0;
            if (!thunk || !VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &was))
                return false;
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(thunk);
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, was, &was);
        }
    }
    return true;
}

unsigned long RegistryCallsCounted()
{
    return static_cast<unsigned long>(g_calls);
}
