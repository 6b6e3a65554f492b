/*
 * The constructor scans the numbered directories under /proc once and keeps the stat path of the
 * matching process that started last; Seconds() rereads that file on each call. A file that cannot
 * be opened reads as empty text, which yields too few stat fields, so a process that exits during
 * the scan drops out and one that exits later gives nullopt.
 */
#include "unix_cpu_time.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {
std::string ReadWhole(const std::wstring& path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return "";
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) text.append(buffer, read);
    CloseHandle(file);
    return text;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The fields of /proc/N/stat after the command name, which may hold blanks: field 3 on.
std::vector<std::string> StatFields(const std::string& stat)
{
    std::vector<std::string> fields;
    // The name itself may contain a parenthesis, so the last one ends it: "7 (a) b) S 1" leaves
    // "S" and "1". Index i of the result is therefore field i + 3.
    size_t close = stat.rfind(')');
    if (close == std::string::npos) return fields;
    std::istringstream rest(stat.substr(close + 1));
    std::string field;
    while (rest >> field) fields.push_back(field);
    return fields;
}

std::string ThisPrefix()
{
    char prefix[MAX_PATH] = "";
    DWORD length = GetEnvironmentVariableA("WINEPREFIX", prefix, MAX_PATH);
    // An unset variable gives length 0 and one that does not fit gives at least MAX_PATH; both
    // return an empty text, which turns the prefix filter off.
    return length && length < MAX_PATH ? std::string("WINEPREFIX=") + prefix : "";
}
}  // namespace

UnixCpuTime::UnixCpuTime(const std::string& program)
{
    std::string wanted = Lower(program), prefix = ThisPrefix();
    unsigned long long newest = 0;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        std::wstring name = found.cFileName;
        if (name.empty() || !std::all_of(name.begin(), name.end(), iswdigit)) continue;
        std::wstring dir = L"Z:\\proc\\" + name + L"\\";
        std::string command = Lower(ReadWhole(dir + L"cmdline"));
        if (command.find(wanted) == std::string::npos) continue;
        // Another build tree's run may have one of the same name.
        std::string environment = ReadWhole(dir + L"environ");
        // Entries in environ end in NUL, so searching with it keeps prefix /home/a from matching
        // /home/ab.
        if (!prefix.empty() && environment.find(prefix + '\0') == std::string::npos) continue;
        std::vector<std::string> fields = StatFields(ReadWhole(dir + L"stat"));
        if (fields.size() < 20) continue;
        unsigned long long started = std::strtoull(fields[19].c_str(), nullptr, 10);  // field 22, starttime
        // On equal start times the entry enumerated later wins.
        if (started >= newest) {
            newest = started;
            statPath_ = dir + L"stat";
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

std::optional<double> UnixCpuTime::Seconds() const
{
    std::vector<std::string> fields = StatFields(ReadWhole(statPath_));
    // Index 12, the highest used below, needs 13 fields.
    if (fields.size() < 13) return std::nullopt;
    // Fields 14 and 15, utime and stime, in clock ticks of 1/100 s on Linux.
    double ticks = std::strtod(fields[11].c_str(), nullptr) + std::strtod(fields[12].c_str(), nullptr);
    return ticks / 100.0;
}
