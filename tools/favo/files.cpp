/*
 * Reads and writes whole files through Win32 handles, turning UTF-8 paths into UTF-16 first.
 * Failures to open or write become FavoFailure, with the usage code for input files and the failed
 * code for output. WriteTemporaryFile only chooses a name and leaves the writing to
 * WriteWholeFile.
 */
#include "files.h"

#include <windows.h>

#include "failure.h"
#include "utf8.h"

namespace {
// Closes the handle on every way out, including a throw. A copy would close the same handle twice.
struct FileHandle {
    HANDLE handle;
    ~FileHandle()
    {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
};

bool WriteAll(HANDLE file, const std::string& data)
{
    size_t done = 0;
    while (done < data.size()) {
        DWORD written = 0;
        // One call may write only part of the data, so the loop goes on from done. A successful
        // call that wrote nothing counts as failure, or the loop might never end.
        if (!WriteFile(file, data.data() + done, static_cast<DWORD>(data.size() - done), &written, nullptr) || !written)
            return false;
        done += written;
    }
    return true;
}
}  // namespace

std::string ReadWholeFile(const std::string& path)
{
    FileHandle file{CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.handle == INVALID_HANDLE_VALUE)
        throw FavoFailure(kExitUsage, "cannot open " + path + " (error " + std::to_string(GetLastError()) +
                                          "); nothing was changed");
    std::string data;
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file.handle, buffer, sizeof buffer, &read, nullptr) && read) data.append(buffer, read);
    return data;
}

void WriteWholeFile(const std::string& path, const std::string& data)
{
    // CREATE_ALWAYS empties an existing file, and share mode 0 keeps others from opening it until
    // the handle closes.
    FileHandle file{CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.handle == INVALID_HANDLE_VALUE || !WriteAll(file.handle, data))
        throw FavoFailure(kExitFailed, "cannot write " + path + " (error " + std::to_string(GetLastError()) + ")");
}

std::string WriteTemporaryFile(const std::string& stem, const std::string& data)
{
    wchar_t folder[MAX_PATH + 1];
    DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    // GetTempPathW returns 0 on failure and the size it needs when the buffer is too small.
    if (!length || length > MAX_PATH) throw FavoFailure(kExitFailed, "cannot find the temporary folder");
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t name[96];
    wsprintfW(name, L"%04u%02u%02u-%02u%02u%02u-%lu", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
              now.wSecond, GetCurrentProcessId());
    // The folder already ends in a backslash, so none is added. At 09:05:07 in process 1234 the
    // name ends in "-090507-1234.json".
    std::string path = Utf8FromWide(folder) + stem + "-" + Utf8FromWide(name) + ".json";
    WriteWholeFile(path, data);
    return path;
}

void DeleteFileAt(const std::string& path)
{
    DeleteFileW(WideFromUtf8(path).c_str());
}
