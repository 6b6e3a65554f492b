// A stand-in Quentil.dll whose first add of the process refuses, writing nothing, as a library
// that the registry fails halfway through an edit would. Copied beside favo.exe, it hands
// every other call to the real Quentil.dll of the folder above.
#include <windows.h>
#include <oleauto.h>

#include <string>

#include "Quentil.h"

namespace {
HMODULE real = nullptr;

template <typename Function>
Function Real(const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(real, name)));
}

void LoadRealLibrary(HINSTANCE self)
{
    wchar_t own[MAX_PATH];
    DWORD length = GetModuleFileNameW(self, own, MAX_PATH);
    std::wstring path(own, length);
    path.erase(path.find_last_of(L'\\'));
    path.erase(path.find_last_of(L'\\') + 1);
    real = LoadLibraryW((path + L"Quentil.dll").c_str());
}
}  // namespace

extern "C" {
BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        LoadRealLibrary(self);
        if (!real) return FALSE;  // favo does not start: the test sees that, not a wrong result
    }
    return TRUE;
}

__declspec(dllexport) LONG WINAPI GetFavoCount(LONG list)
{
    return Real<LONG(WINAPI*)(LONG)>("GetFavoCount")(list);
}
__declspec(dllexport) LONG WINAPI GetFavoData(LONG list, FavoRecord* record)
{
    return Real<LONG(WINAPI*)(LONG, FavoRecord*)>("GetFavoData")(list, record);
}
__declspec(dllexport) LONG WINAPI AddFavoData(LONG list, FavoRecord* record)
{
    static bool refusedOne = false;
    if (!refusedOne) {
        refusedOne = true;
        record->Number.lVal = Real<LONG(WINAPI*)(LONG)>("GetFavoCount")(list) + 1;
        return 0;
    }
    return Real<LONG(WINAPI*)(LONG, FavoRecord*)>("AddFavoData")(list, record);
}
__declspec(dllexport) LONG WINAPI RemoveAllFavoData(LONG list)
{
    return Real<LONG(WINAPI*)(LONG)>("RemoveAllFavoData")(list);
}
__declspec(dllexport) LONG WINAPI LockFavoData()
{
    return Real<LONG(WINAPI*)()>("LockFavoData")();
}
__declspec(dllexport) LONG WINAPI UnLockFavoData()
{
    return Real<LONG(WINAPI*)()>("UnLockFavoData")();
}
}
