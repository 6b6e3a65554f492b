#include "files.h"

#include <windows.h>

#include <cstdlib>

#include "failure.h"
#include "utf8.h"
#include "windows_error.h"

namespace {
// Owns the handle and closes it when the scope ends, also when a failure is thrown.
// INVALID_HANDLE_VALUE marks that there is nothing to close.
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
        // WriteFile may take fewer bytes than it was offered, so the loop goes on from what is
        // done. A success that wrote nothing counts as a failure, since it would otherwise repeat
        // forever.
        if (!WriteFile(file, data.data() + done, static_cast<DWORD>(data.size() - done), &written, nullptr) || !written)
            return false;
        done += written;
    }
    return true;
}

// With FAVO_FAIL_FLUSH set, every flush fails after writes that succeeded, as on a disk that
// took the bytes into its cache but could not keep them: tests show that such a file is
// never reported as written.
bool Flush(HANDLE file)
{
    // Static, so the environment is looked at once, on the first flush.
    static const bool fail = std::getenv("FAVO_FAIL_FLUSH") != nullptr;
    if (!fail) return FlushFileBuffers(file);
    SetLastError(ERROR_IO_DEVICE);
    return false;
}

bool IsFolder(const std::wstring& path)
{
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Why a file could not be opened, in words; `error` is GetLastError's.
std::string OpenProblem(const std::string& path, const std::wstring& wide, DWORD error, bool writing)
{
    if (IsFolder(wide)) return path + " is a folder, not a file";
    switch (error) {
    case ERROR_FILE_NOT_FOUND: return path + " does not exist";
    case ERROR_PATH_NOT_FOUND: return writing ? "the folder of " + path + " does not exist" : path + " does not exist";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return path + " already exists";
    case ERROR_ACCESS_DENIED: return std::string("you may not ") + (writing ? "write " : "read ") + path;
    case ERROR_SHARING_VIOLATION: return path + " is open in another program";
    case ERROR_INVALID_NAME: return path + " is not a valid file name";
    default: return std::string("cannot ") + (writing ? "write " : "read ") + path + " (" + WindowsErrorText(error) +
                    ")";
    }
}

// The call that could not open the file, as facts.
FailedCall OpenCall(const std::string& path, const std::wstring& wide, DWORD error, bool writing)
{
    using Step = FailedCall::Step;
    return {IsFolder(wide) ? Step::isFolder : writing ? Step::writeFile : Step::readFile, path, error};
}

// A failure to open the file, in words and as facts.
CoreFailure OpenFailure(const std::string& path, const std::wstring& wide, DWORD error, bool writing,
                        const std::string& after)
{
    return CoreFailure(FailureKind::badInput, OpenProblem(path, wide, error, writing) + after,
                       OpenCall(path, wide, error, writing));
}

// A file to write that is there already (fileExists), when `error` says so; else as OpenProblem says.
[[noreturn]] void FailAsThere(const std::string& path, const std::wstring& wide, DWORD error)
{
    bool there = !IsFolder(wide) && (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS);
    CoreFailure failure = OpenFailure(path, wide, error, true, "; nothing was written");
    failure.fact = there ? FailureFact::fileExists : FailureFact::none;
    failure.subject = path;
    throw failure;
}

std::string ReadAll(HANDLE from, const std::string& name, unsigned long long most = ~0ull)
{
    std::string data;
    char buffer[65536];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(from, buffer, sizeof buffer, &read, nullptr)) {
            DWORD error = GetLastError();
            if (error == ERROR_BROKEN_PIPE) break;  // a pipe's writer has finished
            throw CoreFailure(FailureKind::badInput, "cannot read " + name + " (" + WindowsErrorText(error) +
                                              "); nothing was changed",
                              FailedCall{FailedCall::Step::readFile, name, error});
        }
        if (!read) break;
        if (data.size() + read > most) throw FileTooLarge(name + " grew past " + std::to_string(most) + " bytes", most + 1);
        data.append(buffer, read);
    }
    return data;
}
}  // namespace

std::string ReadWholeFile(const std::string& path)
{
    std::wstring wide = WideFromUtf8(path);
    FileHandle file{CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.handle == INVALID_HANDLE_VALUE)
        throw OpenFailure(path, wide, GetLastError(), false, "; nothing was changed");
    return ReadAll(file.handle, path);
}

std::string ReadWholeFile(const std::string& path, unsigned long long most)
{
    std::wstring wide = WideFromUtf8(path);
    FileHandle file{CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.handle == INVALID_HANDLE_VALUE)
        throw OpenFailure(path, wide, GetLastError(), false, "; nothing was changed");
    LARGE_INTEGER size = {};
    if (GetFileType(file.handle) == FILE_TYPE_DISK && GetFileSizeEx(file.handle, &size) &&
        static_cast<unsigned long long>(size.QuadPart) > most)
        throw FileTooLarge(path + " holds " + std::to_string(size.QuadPart) + " bytes",
                           static_cast<unsigned long long>(size.QuadPart));
    return ReadAll(file.handle, path, most);
}

std::string ReadStandardInput()
{
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (!input || input == INVALID_HANDLE_VALUE)
        throw CoreFailure(FailureKind::badInput, "there is no standard input to read; nothing was changed");
    return ReadAll(input, "standard input");
}

namespace {
// Why a write failed, in words.
std::string WriteProblem(DWORD error)
{
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) return "the disk is full";
    return WindowsErrorText(error);
}

// What stands at a path that is to be written.
struct Existing {
    bool exists = false;
    bool folder = false;
    bool device = false;  // a console, a pipe, /dev/full under Wine: written into, never replaced
};

Existing Look(const std::wstring& wide)
{
    // Asking for no access opens files, folders and devices alike, and changes nothing.
    FileHandle file{CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
    if (file.handle == INVALID_HANDLE_VALUE) {
        DWORD attributes = GetFileAttributesW(wide.c_str());
        bool exists = attributes != INVALID_FILE_ATTRIBUTES;
        return {exists, exists && (attributes & FILE_ATTRIBUTE_DIRECTORY), false};
    }
    if (GetFileType(file.handle) != FILE_TYPE_DISK) return {true, false, true};
    // Only the attributes: GetFileInformationByHandle would ask for the volume's serial number
    // too, which Wine fetches from its mount manager, another process, at each call.
    FILE_BASIC_INFO information;
    bool folder = GetFileInformationByHandleEx(file.handle, FileBasicInfo, &information, sizeof information) &&
                  (information.FileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    return {true, folder, false};
}

void WriteIntoDevice(const std::string& path, const std::wstring& wide, const std::string& data)
{
    FileHandle file{CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.handle == INVALID_HANDLE_VALUE)
        throw OpenFailure(path, wide, GetLastError(), true, "; nothing was written");
    if (!WriteAll(file.handle, data)) {
        DWORD error = GetLastError();
        throw CoreFailure(FailureKind::badInput, "cannot write all of " + path + " (" + WriteProblem(error) +
                                                     "); what it took is incomplete",
                          FailedCall{FailedCall::Step::writeFile, path, error});
    }
}
}  // namespace

void WriteWholeFile(const std::string& path, const std::string& data, bool overwrite)
{
    std::wstring wide = WideFromUtf8(path);
    Existing existing = Look(wide);
    bool exists = existing.exists;
    if (existing.folder)
        throw CoreFailure(FailureKind::badInput, path + " is a folder, not a file; nothing was written",
                          FailedCall{FailedCall::Step::isFolder, path});
    if (exists && !overwrite) FailAsThere(path, wide, ERROR_FILE_EXISTS);
    if (existing.device) return WriteIntoDevice(path, wide, data);

    // The data goes into a new file beside the target, which takes the target's name only once
    // it is whole: a full disk or a kill leaves the file as it was, never cut short.
    const std::string untouched = exists ? "; " + path + " is as it was" : "; nothing was written";
    std::wstring temporary = wide + L".favo-" + std::to_wstring(GetCurrentProcessId()) + L".tmp";
    {
        FileHandle file{CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr)};
        if (file.handle == INVALID_HANDLE_VALUE)
            throw OpenFailure(path, wide, GetLastError(), true, untouched);
        if (!WriteAll(file.handle, data) || !Flush(file.handle)) {
            DWORD error = GetLastError();
            CloseHandle(file.handle);
            file.handle = INVALID_HANDLE_VALUE;
            DeleteFileW(temporary.c_str());
            throw CoreFailure(FailureKind::badInput, "cannot write " + path + " (" + WriteProblem(error) + ")" + untouched,
                              FailedCall{FailedCall::Step::writeFile, path, error});
        }
    }
    if (!MoveFileExW(temporary.c_str(), wide.c_str(), (overwrite ? MOVEFILE_REPLACE_EXISTING : 0) |
                                                           MOVEFILE_WRITE_THROUGH)) {
        DWORD error = GetLastError();
        DeleteFileW(temporary.c_str());
        // Made by another program meanwhile, where no file was.
        if (!exists) FailAsThere(path, wide, error);
        throw OpenFailure(path, wide, error, true, untouched);
    }
}

std::wstring TemporaryFolder()
{
    wchar_t folder[MAX_PATH + 1];
    DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    // A length above MAX_PATH is the size that would have been needed; the buffer then holds no
    // usable path.
    if (!length || length > MAX_PATH) return L"";
    return folder;
}

void DeleteFileAt(const std::string& path)
{
    // The result is ignored, so a file that is already gone raises nothing.
    DeleteFileW(WideFromUtf8(path).c_str());
}
