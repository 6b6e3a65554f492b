/*
 * Builds one line for favo's own executable and one for Quentil.dll, which it loads first so that
 * there is a module to ask.
 */
#include "version_info.h"

#include <windows.h>

#include "favo_failure.h"
#include "core/module_version.h"
#include "core/quentil_library.h"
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
    std::string report = Line("favo", GetModuleHandleW(nullptr));
    try {
        Quentil();  // loaded for the commands that write; here to name it
    } catch (const CoreFailure& failure) {
        // A library that fails to load does not fail the report; the reason takes the place of its
        // line.
        return report + failure.what() + "\n";
    }
    return report + Line("Quentil.dll", GetModuleHandleW(L"Quentil.dll"));
}
