/*
 * Counts backup files by name pattern across both folders, and cuts the restore path out of a
 * command's printed output.
 */
#include "favo_backups.h"

#include <windows.h>

#include "favo_runner.h"

namespace {
constexpr wchar_t kBackupPattern[] = L"favo-*.json";
}  // namespace

int CountKeptBackups()
{
    int count = 0;
    for (const std::wstring& folder : {KeptBackupFolder(), TempFolder()}) {
        WIN32_FIND_DATAW data;
        HANDLE search = FindFirstFileW((folder + kBackupPattern).c_str(), &data);
        if (search == INVALID_HANDLE_VALUE) continue;
        // FindFirstFileW has already delivered one match, so it is counted before asking for the
        // next.
        do ++count;
        while (FindNextFileW(search, &data));
        FindClose(search);
    }
    return count;
}

std::wstring RestoreFileIn(const std::string& output)
{
    const std::string marker = "--restore \"";
    size_t at = output.find(marker);
    if (at == std::string::npos) return {};
    size_t end = output.find('"', at + marker.size());
    // The path lies between the marker's own quote and the next one.
    return Wide(output.substr(at + marker.size(), end - at - marker.size()));
}
