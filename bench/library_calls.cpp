/*
 * Finds files by full path in the running program's own folder and hands out the DLL's exports all
 * together or not at all.
 */
#include <string>

#include "library_calls.h"

std::string BesideProgram(const char* fileName)
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path, length);
    // The + 1 keeps the separator: C:\b\bench.exe with x.dll gives C:\b\x.dll.
    return dir.substr(0, dir.find_last_of("\\/") + 1) + fileName;
}

namespace {
template <typename Fn>
void Find(HMODULE module, const char* name, Fn* fn)
{
    *fn = reinterpret_cast<Fn>(GetProcAddress(module, name));
}
}  // namespace

QuentilCalls LoadQuentil()
{
    QuentilCalls calls = {};
    calls.module = LoadLibraryA(BesideProgram("Quentil.dll").c_str());
    if (!calls.module) return calls;
    Find(calls.module, "GetFavoCount", &calls.count);
    Find(calls.module, "GetFavoData", &calls.read);
    Find(calls.module, "AddFavoData", &calls.add);
    Find(calls.module, "RemoveAllFavoData", &calls.clear);
    Find(calls.module, "LockFavoData", &calls.lock);
    Find(calls.module, "UnLockFavoData", &calls.unlock);
    // Pointers already found stay set after the unload, so module must be tested before calling
    // through them.
    if (!calls.count || !calls.read || !calls.add || !calls.clear || !calls.lock || !calls.unlock) {
        FreeLibrary(calls.module);
        calls.module = nullptr;
    }
    return calls;
}
