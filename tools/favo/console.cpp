#include "console.h"

#include <windows.h>

#include <string>

#include "command_line_words.h"

#include "core/utf8.h"
#include "core/windows_error.h"

namespace {
DWORD outputError = ERROR_SUCCESS;  // the first failed write to standard output

// ERROR_SUCCESS, or why the text could not be written whole.
DWORD WriteTo(DWORD which, std::string_view utf8)
{
    HANDLE stream = GetStdHandle(which);
    // A program that starts favo without the stream has chosen not to read it.
    if (!stream || stream == INVALID_HANDLE_VALUE || utf8.empty()) return ERROR_SUCCESS;
    DWORD mode = 0;
    if (GetConsoleMode(stream, &mode)) {
        // A console takes UTF-16; its own code page would garble UTF-8 bytes.
        std::wstring wide = WideFromUtf8(utf8);
        std::wstring_view left = wide;
        while (!left.empty()) {
            DWORD written = 0;
            if (!WriteConsoleW(stream, left.data(), static_cast<DWORD>(left.size()), &written, nullptr))
                return GetLastError();
            if (!written) return ERROR_WRITE_FAULT;
            left.remove_prefix(written);
        }
        return ERROR_SUCCESS;
    }
    while (!utf8.empty()) {
        DWORD written = 0;
        if (!WriteFile(stream, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr))
            return GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
        if (!written) return ERROR_WRITE_FAULT;
        utf8.remove_prefix(written);
    }
    return ERROR_SUCCESS;
}
}  // namespace

std::vector<std::string> Utf8Arguments()
{
    std::vector<std::string> arguments;
    for (const std::wstring& word : CommandLineWords(GetCommandLineW())) arguments.push_back(Utf8FromWide(word));
    return arguments;
}

bool CommandLineAtWindowsLimit()
{
    constexpr size_t kLongestCommandLine = 32767 - 1;  // without the NUL
    return wcslen(GetCommandLineW()) >= kLongestCommandLine;
}

void WriteOut(std::string_view utf8)
{
    // After a failure the output has a hole; writing on would only hide where it is.
    if (outputError == ERROR_SUCCESS) outputError = WriteTo(STD_OUTPUT_HANDLE, utf8);
}

std::string OutputProblem()
{
    switch (outputError) {
    case ERROR_SUCCESS: return "";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "the disk is full";
    case ERROR_BROKEN_PIPE:
    case ERROR_PIPE_NOT_CONNECTED:
    case ERROR_NO_DATA: return "the program reading it has stopped";
    default: return WindowsErrorText(outputError);
    }
}

void WriteErr(std::string_view utf8)
{
    WriteTo(STD_ERROR_HANDLE, utf8);
}

bool ErrIsConsole()
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

void WaitForLineOrEndOfInput()
{
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (!input || input == INVALID_HANDLE_VALUE) return;
    char c = 0;
    DWORD read = 0;
    while (ReadFile(input, &c, 1, &read, nullptr) && read == 1)
        if (c == '\n' || c == '\r') return;
}
