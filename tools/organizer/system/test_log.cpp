#include "system/test_log.h"

#include <windows.h>

std::wstring TestLogPath(const wchar_t* variable)
{
    wchar_t path[MAX_PATH] = L"";
    DWORD length = GetEnvironmentVariableW(variable, path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? path : L"";
}

std::optional<std::wstring> AppendToTestLog(const std::wstring& path, const std::string& lines)
{
    HANDLE out = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return L"could not be opened";
    DWORD written = 0;
    bool whole = WriteFile(out, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr) &&
                 written == lines.size();
    CloseHandle(out);
    if (!whole) return L"could not be written";
    return std::nullopt;
}
