// A stand-in Quentil.dll whose clear leaves an entry and still answers 1, as a library that
// misreports a deletion would. Copied beside favo.exe, it hands every call to the real
// Quentil.dll of the folder above; the first RemoveAllFavoData of the process that deleted
// something then adds one entry back, named "left by the clear", and answers 1.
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
    return Real<LONG(WINAPI*)(LONG, FavoRecord*)>("AddFavoData")(list, record);
}
__declspec(dllexport) LONG WINAPI RemoveAllFavoData(LONG list)
{
    static bool leftOne = false;
    LONG removed = Real<LONG(WINAPI*)(LONG)>("RemoveAllFavoData")(list);
    if (!removed || leftOne) return removed;
    leftOne = true;
    FavoRecord record = {};
    record.Name.vt = VT_BSTR;
    record.Name.bstrVal = SysAllocString(L"left by the clear");
    for (VARIANT* slot : {&record.CabiPath, &record.Path, &record.URL, &record.TAG}) slot->vt = VT_NULL;
    AddFavoData(list, &record);
    SysFreeString(record.Name.bstrVal);
    return 1;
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
