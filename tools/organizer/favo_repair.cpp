/*
 * Runs favo.exe as a child with its two output streams on pipes, and blocks the caller until the
 * child has ended. The order matters: make the pipes, start the child, close this side's write
 * ends, read both pipes to their end, then take the exit code.
 */
#include "favo_repair.h"

#include <windows.h>

#include <thread>

#include "core/utf8.h"
#include "list_edits.h"

namespace {
struct Pipe {
    HANDLE read = nullptr, write = nullptr;
};

Pipe OutputPipe()
{
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    Pipe pipe;
    // The child inherits every inheritable handle, so the read end is taken out and only the write
    // end reaches it.
    if (CreatePipe(&pipe.read, &pipe.write, &inherit, 0)) SetHandleInformation(pipe.read, HANDLE_FLAG_INHERIT, 0);
    return pipe;
}

std::string ReadAll(HANDLE from)
{
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(from, buffer, sizeof buffer, &read, nullptr) && read) text.append(buffer, read);
    CloseHandle(from);
    return text;
}

std::wstring FavoBesideThis()
{
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring own(path, length);
    // "C:\Apps\x.exe" gives "C:\Apps\favo.exe"; without a separator, npos + 1 is 0 and plain
    // "favo.exe" is left.
    return own.substr(0, own.find_last_of(L"\\/") + 1) + L"favo.exe";
}
}  // namespace

RepairRun RunFavoRepair(int list)
{
    RepairRun run;
    Pipe out = OutputPipe(), err = OutputPipe();
    if (!out.write || !err.write) return run;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = out.write;
    startup.hStdError = err.write;
    std::wstring line = L"\"" + FavoBesideThis() + L"\" repair " + WideFromUtf8(ListName(list));
    PROCESS_INFORMATION process = {};
    run.started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                                 &startup, &process) != 0;
    // ReadFile sees the end only when every write handle is closed. These copies must go before
    // the reading, after a failed start too, or ReadAll would never return.
    CloseHandle(out.write);
    CloseHandle(err.write);
    // Both pipes at once: favo blocks on a full one that nobody reads.
    std::string errText;
    std::thread errReader([&] { errText = ReadAll(err.read); });
    std::string outText = ReadAll(out.read);
    errReader.join();
    if (!run.started) return run;
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    run.output = WideFromUtf8(outText + errText);
    return run;
}
