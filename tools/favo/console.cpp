#include "console.h"

#include <windows.h>
#include <shellapi.h>

#include "core/utf8.h"

namespace {
void WriteTo(DWORD which, std::string_view utf8)
{
    HANDLE stream = GetStdHandle(which);
    if (!stream || stream == INVALID_HANDLE_VALUE || utf8.empty()) return;
    DWORD mode = 0;
    if (GetConsoleMode(stream, &mode)) {
        // A console takes UTF-16; its own code page would garble UTF-8 bytes.
        std::wstring wide = WideFromUtf8(utf8);
        DWORD written = 0;
        WriteConsoleW(stream, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    while (!utf8.empty()) {
        DWORD written = 0;
        if (!WriteFile(stream, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr) || !written)
            return;
        utf8.remove_prefix(written);
    }
}
}  // namespace

std::vector<std::string> Utf8Arguments()
{
    std::vector<std::string> arguments;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
    LocalFree(wide);
    return arguments;
}

void WriteOut(std::string_view utf8)
{
    WriteTo(STD_OUTPUT_HANDLE, utf8);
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
