// A function of a Windows DLL looked up on its first use instead of imported: a program that
// seldom shows a file dialog, opens a browser or reads a version resource need not load
// comdlg32, shell32 and version (and the printing and shell DLLs they bring) each time it
// starts. Only the system folder is searched, so no DLL of that name beside the program or in
// the working folder is ever taken for it. The DLL stays loaded, as an imported one would.
#pragma once
#include <windows.h>

// nullptr when the DLL cannot be loaded or lacks the function.
template <typename Function>
Function SystemFunction(const wchar_t* dll, const char* name)
{
    HMODULE module = GetModuleHandleW(dll);
    if (!module) module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
