/*
 * Builds the version text from one line for favo's own executable, which the null module name
 * stands for, and one for Quentil.dll if it is already loaded.
 */
#include "version_info.h"

#include <windows.h>

#include "core/module_version.h"
#include "core/utf8.h"

namespace {
std::string Line(const char* name, HMODULE module)
{
    if (!module) return std::string(name) + " is not loaded\n";
    std::wstring path = ModulePath(module);
    return std::string(name) + " " + FileVersion(path) + " (" + Utf8FromWide(path) + ")\n";
}
}  // namespace

std::string VersionReport()
{
    return Line("favo", GetModuleHandleW(nullptr)) + Line("Quentil.dll", GetModuleHandleW(L"Quentil.dll"));
}
