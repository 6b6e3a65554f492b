/*
 * Starts favo.exe as a child process, feeds its standard input and gathers what it writes, and
 * adds helpers for test files, backups and text conversion. The constructor starts the child and
 * two threads, which drain the output and error pipes into strings guarded by one mutex. While the
 * child runs, WaitFor searches those strings under the same mutex. Finish closes the input, waits
 * for the exit, joins the threads and only then copies the strings without the lock. It must run
 * once per object, and the destructor calls it if nobody has.
 */
#include "favo_runner.h"

#include <shlobj.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "favo_test_support.h"

namespace {
struct Pipe {
    HANDLE read = nullptr;
    HANDLE write = nullptr;
};

// A pipe whose child end is inheritable and whose parent end is not.
Pipe MakePipe(bool childReads)
{
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    Pipe pipe;
    CreatePipe(&pipe.read, &pipe.write, &inherit, 0);
    // The child must not inherit the parent's end: with its own copy of its input's write end, it
    // would never see that input end.
    SetHandleInformation(childReads ? pipe.write : pipe.read, HANDLE_FLAG_INHERIT, 0);
    return pipe;
}

void CloseIfOpen(HANDLE& handle)
{
    if (handle) CloseHandle(handle);
    handle = nullptr;
}
}  // namespace

struct RunningFavo::State {
    PROCESS_INFORMATION process = {};
    HANDLE input = nullptr;
    std::mutex mutex;
    std::condition_variable readAll;
    std::string out, err;
    bool outEnded = false, errEnded = false;  // its reader has met the end of the pipe
    std::thread outReader, errReader;
    bool started = false;
    DWORD startError = 0;  // CreateProcess's, when it did not start

    // Runs on a reader thread and owns `from`. ReadFile blocks outside the lock, so WaitFor can
    // search while no bytes come; it fails, ending the loop, once the last write end is closed.
    void Read(HANDLE from, std::string& into, bool& ended)
    {
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(from, buffer, sizeof buffer, &read, nullptr) && read) {
            std::lock_guard<std::mutex> hold(mutex);
            into.append(buffer, read);
        }
        CloseHandle(from);
        // The flag changes under the mutex, so a waiter cannot miss the notification between
        // testing the flag and going to sleep.
        std::lock_guard<std::mutex> hold(mutex);
        ended = true;
        readAll.notify_all();
    }
};

// The variable changes nothing when ThisArchName is already x64, since that build's favo.exe is
// then the one beside the test program.
std::wstring FavoUnderTest()
{
    // FAVO_TEST_ARCH=x64: the other build's favo.exe, beside its own Quentil.dll.
    if (Environment(L"FAVO_TEST_ARCH") == "x64" && std::string(ThisArchName()) != "x64")
        return OtherArchDir() + L"\\favo.exe";
    return ProgramDir() + L"\\favo.exe";
}

RunningFavo::RunningFavo(const std::wstring& arguments, const std::wstring& program, HANDLE output)
    : state_(std::make_unique<State>())
{
    Pipe in = MakePipe(true), out = MakePipe(false), err = MakePipe(false);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.read;
    // With `output` given, the pipe is still made and read, but it is not the child's standard
    // output, so `out` stays empty.
    startup.hStdOutput = output ? output : out.write;
    startup.hStdError = err.write;
    // Only the program path is quoted here; callers quote arguments that hold spaces themselves.
    std::wstring line = L"\"" + (program.empty() ? FavoUnderTest() : program) + L"\" " + arguments;
    state_->started = StartTestProcess(line, TRUE, CREATE_NO_WINDOW, startup, state_->process);
    // Read before the CloseHandle calls below, which could replace the error.
    if (!state_->started) state_->startError = GetLastError();
    // The parent gives up its copies of the child's ends. If it kept out.write or err.write open,
    // the readers would never meet the end of their pipes and Finish would hang in join. After a
    // failed start this closes the last write ends, so both readers end at once.
    CloseHandle(in.read);
    CloseHandle(out.write);
    CloseHandle(err.write);
    state_->input = in.write;
    // The threads hold a plain pointer to the State, so it must outlive them; the destructor sees
    // to that by joining them through Finish.
    State* state = state_.get();
    state_->outReader = std::thread([state, h = out.read] { state->Read(h, state->out, state->outEnded); });
    state_->errReader = std::thread([state, h = err.read] { state->Read(h, state->err, state->errEnded); });
}

RunningFavo::~RunningFavo()
{
    // A joinable reader means that Finish has not run. Destroying a std::thread that is still
    // joinable would end the whole test program.
    if (state_->outReader.joinable()) Finish();
}

bool RunningFavo::WaitForErr(const std::string& text)
{
    return WaitFor(text, true);
}

bool RunningFavo::WaitForOut(const std::string& text)
{
    return WaitFor(text, false);
}

bool RunningFavo::WaitFor(const std::string& text, bool errorStream)
{
    if (!state_->started) return false;
    const std::string& stream = errorStream ? state_->err : state_->out;
    const bool& ended = errorStream ? state_->errEnded : state_->outEnded;
    // The deadline only keeps a broken favo from hanging the test.
    for (ULONGLONG start = GetTickCount64(); GetTickCount64() - start < kChildWaitMs;) {
        {
            std::lock_guard<std::mutex> hold(state_->mutex);
            // Searches everything gathered so far, so a text split between two reads is found, and
            // so is one that arrived before the call.
            if (stream.find(text) != std::string::npos) return true;
        }
        // The wait of 1 ms is also the pause between two searches.
        if (WaitForSingleObject(state_->process.hProcess, 1) == WAIT_OBJECT_0) {
            // It has ended, but what it wrote last may still be on its way through the pipe.
            std::unique_lock<std::mutex> hold(state_->mutex);
            state_->readAll.wait_for(hold, std::chrono::milliseconds(kChildWaitMs), [&] { return ended; });
            return stream.find(text) != std::string::npos;
        }
    }
    return false;
}

bool RunningFavo::HasEnded() const
{
    // A wait of 0 ms only asks. Ask before Finish, which closes the process handle.
    return !state_->started || WaitForSingleObject(state_->process.hProcess, 0) == WAIT_OBJECT_0;
}

FavoRun RunningFavo::Finish()
{
    // The child sees the end of its input, which is what lets a command run with --hold exit.
    CloseIfOpen(state_->input);
    FavoRun run;
    if (state_->started) {
        // A child that outstays the time limit is ended with code 255, so the test fails instead
        // of hanging.
        if (WaitForSingleObject(state_->process.hProcess, kChildWaitMs) != WAIT_OBJECT_0)
            TerminateProcess(state_->process.hProcess, 255);
        GetExitCodeProcess(state_->process.hProcess, &run.code);
        CloseHandle(state_->process.hThread);
        CloseHandle(state_->process.hProcess);
    }
    // After both joins nothing else touches the strings, so they are read without the mutex. When
    // the start failed, run.code keeps its default of -1 as a DWORD.
    state_->outReader.join();
    state_->errReader.join();
    run.out = state_->out;
    run.err = state_->started ? state_->err
                              : "(the test could not start favo: CreateProcess error " +
                                    std::to_string(state_->startError) + ")";
    return run;
}

FavoRun RunningFavo::Kill()
{
    // TerminateProcess leaves the exit code of a process that has already ended alone, so a caller
    // can tell a kill (137) from a normal end. It does not wait for the exit; Finish does.
    if (state_->started) TerminateProcess(state_->process.hProcess, kKilledExitCode);
    return Finish();
}

void RunningFavo::Send(const std::string& bytes)
{
    DWORD written = 0;
    // Finish sets the input to null, so sending after it does nothing.
    if (state_->input) WriteFile(state_->input, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

FavoRun RunFavoWithInput(const std::wstring& arguments, const std::string& input)
{
    RunningFavo favo(arguments);
    favo.Send(input);
    return favo.Finish();
}

FavoRun RunFavoWithOutputTo(const std::wstring& arguments, const std::wstring& path)
{
    // The file handle must be inheritable to serve as the child's standard output.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return FavoRun{};
    FavoRun run;
    {
        RunningFavo favo(arguments, L"", file);
        run = favo.Finish();
    }
    CloseHandle(file);
    return run;
}

FavoRun RunFavo(const std::wstring& arguments)
{
    RunningFavo favo(arguments);
    return favo.Finish();
}

std::wstring TempFolder()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    return temp;
}

std::string Environment(const wchar_t* name)
{
    wchar_t value[MAX_PATH] = L"";
    GetEnvironmentVariableW(name, value, MAX_PATH);
    return Utf8(value);
}

std::wstring TestFilePath(const std::wstring& name)
{
    // The folder has a fixed name that the tests share. Creating it again merely fails, and
    // WriteTestFile replaces a file of the same name.
    std::wstring folder = TempFolder() + L"favo_cli_test";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder + L"\\" + name;
}

void WriteTestFile(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

std::string ReadTestFile(const std::wstring& path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // Any failure to open gives this text, so a comparison in a test fails readably.
    if (file == INVALID_HANDLE_VALUE) return "(missing)";
    std::string data;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read) data.append(buffer, read);
    CloseHandle(file);
    return data;
}

std::wstring KeptBackupFolder()
{
    wchar_t folder[MAX_PATH] = L"";
    SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder);
    return std::wstring(folder) + L"\\Quentil\\Backups\\";
}

void DeleteKeptBackups()
{
    for (const std::wstring& folder : {KeptBackupFolder(), TempFolder()}) {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((folder + L"favo-*.json").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) continue;
        // cFileName is a bare name, so the folder, which ends in a backslash, goes before it
        // again.
        do DeleteFileW((folder + found.cFileName).c_str());
        while (FindNextFileW(search, &found));
        FindClose(search);
    }
}

std::wstring Wide(const std::string& utf8)
{
    // The first call only measures. The explicit length keeps NULs inside the text and adds none
    // at its end; an empty text measures 0 and gives an empty result. A 4-byte UTF-8 character
    // becomes 2 UTF-16 units.
    int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

std::string Utf8(const std::wstring& wide)
{
    int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}
