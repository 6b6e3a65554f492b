// The version that a program's or a DLL's version resource carries, for --version and About.
#pragma once
#include <windows.h>

#include <string>

// The full path of a loaded module; "" when it cannot be had.
std::wstring ModulePath(HMODULE module);

// "1.2.3" (".4" too when the fourth part is not 0), from the fixed part of the file's version
// resource; "(no version resource)" when it has none.
std::string FileVersion(const std::wstring& path);
