/*
 * Finds the path of a loaded module and reads the version numbers of a file. FileVersion asks for
 * the size of the version resource, copies the resource and looks up its fixed part; a step that
 * fails gives a text in parentheses instead of an exception.
 */
#include "module_version.h"

#include <vector>

#include "system_function.h"

std::wstring ModulePath(HMODULE module)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (!length) return {};
        // A path that was cut off returns the buffer's full size, so only a smaller length proves
        // it whole: 260 in a buffer of 260 means another try with 520.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::string FileVersion(const std::wstring& path)
{
    using InfoSize = DWORD(WINAPI*)(LPCWSTR, LPDWORD);
    using Info = BOOL(WINAPI*)(LPCWSTR, DWORD, DWORD, LPVOID);
    using QueryValue = BOOL(WINAPI*)(LPCVOID, LPCWSTR, LPVOID*, PUINT);
    static const auto infoSize = SystemFunction<InfoSize>(L"version.dll", "GetFileVersionInfoSizeW");
    static const auto versionInfo = SystemFunction<Info>(L"version.dll", "GetFileVersionInfoW");
    static const auto queryValue = SystemFunction<QueryValue>(L"version.dll", "VerQueryValueW");
    if (!infoSize || !versionInfo || !queryValue) return "(version.dll could not be loaded)";
    DWORD ignored = 0;
    DWORD size = infoSize(path.c_str(), &ignored);
    if (!size) return "(no version resource)";
    std::vector<BYTE> data(size);
    void* fixed = nullptr;
    UINT length = 0;
    if (!versionInfo(path.c_str(), 0, size, data.data()) || !queryValue(data.data(), L"\\", &fixed, &length) ||
        length < sizeof(VS_FIXEDFILEINFO))
        return "(no version resource)";
    // Points into `data`, which must outlive it. High words 1 and 3 with low words 2 and 0 give
    // "1.2.3".
    const auto* info = static_cast<const VS_FIXEDFILEINFO*>(fixed);
    std::string version = std::to_string(HIWORD(info->dwFileVersionMS)) + "." +
                          std::to_string(LOWORD(info->dwFileVersionMS)) + "." + std::to_string(HIWORD(info->dwFileVersionLS));
    if (LOWORD(info->dwFileVersionLS)) version += "." + std::to_string(LOWORD(info->dwFileVersionLS));
    return version;
}
