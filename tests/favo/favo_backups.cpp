#include "favo_backups.h"

#include <windows.h>

#include "favo_runner.h"

namespace {
constexpr wchar_t kBackupPattern[] = L"favo-*-backup-*.json";

std::wstring TemporaryFolder()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    return temp;
}

// Calls found(path) for each kept backup.
template <typename Found>
void ForEachBackup(Found found)
{
    std::wstring folder = TemporaryFolder();
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((folder + kBackupPattern).c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return;
    do found(folder + data.cFileName);
    while (FindNextFileW(search, &data));
    FindClose(search);
}
}  // namespace

void DeleteKeptBackups()
{
    ForEachBackup([](const std::wstring& path) { DeleteFileW(path.c_str()); });
}

int CountKeptBackups()
{
    int count = 0;
    ForEachBackup([&](const std::wstring&) { ++count; });
    return count;
}

std::wstring RestoreFileIn(const std::string& output)
{
    const std::string marker = "--restore \"";
    size_t at = output.find(marker);
    if (at == std::string::npos) return {};
    size_t end = output.find('"', at + marker.size());
    return Wide(output.substr(at + marker.size(), end - at - marker.size()));
}
