/*
 * Locates the backup folder below the user's local application data, makes it on demand and writes
 * new backups into it under stamped names. Looking and making are separate paths over the same
 * folder names, so a search or pruning never creates anything, while a write makes the folder
 * first. Failures on the writing path leave as CoreFailure with a text fit for the user.
 */
#include "backup_folder.h"

#include <windows.h>
#include <shlobj.h>

#include "failure.h"
#include "files.h"
#include "system_function.h"
#include "utf8.h"
#include "windows_error.h"

namespace {
// Outermost first: BackupFolder makes them in this order, and BackupFolderPath joins them the same
// way, so both give one path.
const wchar_t* const kBelowLocalAppData[] = {L"Quentil", L"Backups"};

std::wstring LocalAppData()
{
    using GetFolderPath = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPWSTR);
    // Looked up once, on the first call, and kept; when the function is not found, the folder
    // counts as not found.
    static const auto getFolderPath = SystemFunction<GetFolderPath>(L"shell32.dll", "SHGetFolderPathW");
    wchar_t folder[MAX_PATH] = L"";
    if (!getFolderPath ||
        FAILED(getFolderPath(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder)) || !*folder)
        return L"";
    return folder;
}

bool IsFolder(const std::wstring& path)
{
    DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would
    // pass as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}
}  // namespace

std::wstring BackupFolderPath()
{
    std::wstring folder = LocalAppData();
    if (folder.empty()) return L"";
    for (const wchar_t* name : kBelowLocalAppData) folder += std::wstring(L"\\") + name;
    return folder + L"\\";
}

std::wstring BackupFolder()
{
    std::wstring folder = LocalAppData();
    if (folder.empty())
        throw CoreFailure(FailureKind::badInput, "cannot find your local application data folder for the backup; nothing "
                                      "was changed", FailedCall{FailedCall::Step::noLocalAppData, {}});
    // CreateDirectoryW makes just the last level of a path, so each level is made before the one
    // below it.
    for (const wchar_t* name : kBelowLocalAppData) {
        folder += std::wstring(L"\\") + name;
        // Another process may make it at the same moment: what counts is that it is there.
        if (!CreateDirectoryW(folder.c_str(), nullptr) && !IsFolder(folder)) {
            DWORD error = GetLastError();
            std::string path = Utf8FromWide(folder);
            // Something stands at the path though IsFolder said no, so it is a file, which the
            // user has to move; other causes are told with the system's error.
            if (GetFileAttributesW(folder.c_str()) != INVALID_FILE_ATTRIBUTES)
                throw CoreFailure(FailureKind::badInput, "cannot make the backup folder " + path + ": a file of that name is "
                                              "there, where the lists' backups are kept; move or rename that file; "
                                              "nothing was changed", FailureFact::backupFolderTaken, path);
            throw CoreFailure(FailureKind::badInput, "cannot make the backup folder " + path + " (" +
                                              (error == ERROR_ACCESS_DENIED ? std::string("access is denied")
                                                                            : WindowsErrorText(error)) +
                                              "); nothing was changed",
                              FailedCall{FailedCall::Step::makeFolder, path, error});
        }
    }
    return folder + L"\\";
}

// The stem must read favo-LIST-WHAT, such as favo-main-set-backup, for FindBackupFilesIn to find
// the file again.
std::string WriteBackupFile(const std::string& stem, const std::string& data)
{
    std::wstring folder;
    try {
        folder = BackupFolder();
    } catch (const CoreFailure& failure) {
        throw CoreFailure(failure, std::string("cannot save the backup: ") + failure.what());
    }
    SYSTEMTIME now;
    GetLocalTime(&now);
    // Pads with zeros and never cuts: 7 at width 2 gives 07. The name parser needs exactly eight
    // digits of date and six of time.
    auto digits = [](unsigned number, size_t width) {
        std::string text = std::to_string(number);
        return std::string(width > text.size() ? width - text.size() : 0, '0') + text;
    };
    std::string name = digits(now.wYear, 4) + digits(now.wMonth, 2) + digits(now.wDay, 2) + "-" + digits(now.wHour, 2) +
                       digits(now.wMinute, 2) + digits(now.wSecond, 2) + "-" + std::to_string(GetCurrentProcessId());
    // Process ids come back soon, so a backup of the same second and id may be there already:
    // it is never written over.
    std::string base = Utf8FromWide(folder) + stem + "-" + name, path = base + ".json";
    // Counting starts at 2, so the second backup of a stamp ends in -2, a form that ParseName
    // accepts.
    for (int n = 2; GetFileAttributesW(WideFromUtf8(path).c_str()) != INVALID_FILE_ATTRIBUTES; ++n)
        path = base + "-" + std::to_string(n) + ".json";
    try {
        WriteWholeFile(path, data, false);
    } catch (const CoreFailure& failure) {
        // Whatever kind the write failed with, the caller gets badInput, with the failed call
        // passed along.
        throw CoreFailure(FailureKind::badInput, std::string("cannot save the backup: ") + failure.what(), failure.call);
    }
    return path;
}
