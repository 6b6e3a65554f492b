// favo.exe beside reg.exe, as support staff meet them: each command a process of its own,
// from CreateProcess until it has ended, so that a program's start is part of its cost.
// Built for each architecture and run in a 64-bit prefix: the x86 build beside the 32-bit
// favo, which runs under WoW64 as on 64-bit Windows, the x64 build beside the 64-bit one. The
// reg.exe it starts is the system folder's as the benchmark sees it (SysWOW64's for x86,
// System32's for x64), so the two are of the same bitness. The commands, in pairs that take
// turns (bench_support.h):
//   count              favo count main               reg query KEY            (1 entry)
//   list               favo list main                reg query KEY /s         (1 entry)
//   export             favo export main FILE --force reg export KEY FILE /y   (1 entry)
//   import --replace   favo import main FILE --replace  reg import FILE       (99 entries)
//   set                favo set main 50 --name TEXT  reg add KEY\50 /v Name /d TEXT /f (99 entries;
//                      each run a text that the other's run did not leave)
// and favo lock alone, with no other named objects of this program and among 20,000 events
// that it makes, as a desktop's programs hold thousands; and favo.exe's size. Prints the
// medians of the pairs and the median of the pairs' ratios; it judges nothing.
//   favo_reg_bench [--runs N] [--favo DIR]   N pairs of each (default 15), after one pair not
//                               counted; DIR: another favo.exe (and its Quentil.dll) than the one beside it
//   favo_reg_bench --quick      two pairs of each, 100 events: shows that it runs
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/entry_json.h"
#include "core/favorites.h"
#include "core/files.h"
#include "core/list_registry.h"
#include "core/utf8.h"

#include "Quentil.h"
#include "bench_support.h"

namespace {
constexpr wchar_t kRegKey[] = L"HKCU\\Software\\Halvoreth\\FavoritesData\\MORVANE";

struct Settings {
    int runs = 15;
    int objects = 20000;
    std::wstring favoDir;  // the favo.exe (with its Quentil.dll) to measure; "": the one beside this program
};

std::wstring FavoLine(const Settings& settings, const std::wstring& arguments)
{
    return L"\"" + (settings.favoDir.empty() ? ThisFolder() : settings.favoDir) + L"\\favo.exe\" " + arguments;
}

std::wstring RegExe()
{
    wchar_t system[MAX_PATH];
    UINT length = GetSystemDirectoryW(system, MAX_PATH);
    return std::wstring(system, length) + L"\\reg.exe";
}

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// Runs the command line to its end with its output thrown away; its time in milliseconds.
double Run(const std::wstring& commandLine, DWORD expectedCode = 0)
{
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = nul;
    PROCESS_INFORMATION process = {};
    // Under a heavy load Wine now and then lets a process die before it ran
    // (ERROR_INTERNAL_ERROR): that one is started again, and only the start that ran is timed.
    double start = 0;
    BOOL started = FALSE;
    for (int attempt = 1; !started && attempt <= 3; ++attempt) {
        std::wstring line = commandLine;  // CreateProcessW may write into its command line
        start = Now();
        started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
        if (!started && GetLastError() != ERROR_INTERNAL_ERROR) break;
    }
    if (!started) {
        DWORD error = GetLastError();
        CloseHandle(nul);
        throw std::runtime_error("cannot start " + Narrow(commandLine) + " (error " + std::to_string(error) + ")");
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    double ms = (Now() - start) * 1000;
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(nul);
    if (code != expectedCode)
        throw std::runtime_error(Narrow(commandLine) + " ended with " + std::to_string(code));
    return ms;
}

FavoEntry BenchEntry(int number)
{
    std::string n = std::to_string(number);
    return {number, "Entry " + n, "CABI\\" + n, "C:\\Data\\Folder " + n, "https://example.org/favorites/" + n,
            number % 3 ? std::optional<std::string>("tag" + n) : std::nullopt};
}

void FillMain(int count)
{
    WriteLock lock;
    if (!lock.Take()) throw std::runtime_error("another program holds the write lock");
    ClearList(FAVO_LIST_MAIN);
    for (int number = 1; number <= count; ++number) AddEntry(FAVO_LIST_MAIN, BenchEntry(number));
}

// A .reg file that writes what FillMain(count) writes.
std::string RegFile(int count)
{
    auto quoted = [](const std::string& text) {
        std::string out = "\"";
        for (char c : text) out += c == '\\' || c == '"' ? std::string("\\") + c : std::string(1, c);
        return out + "\"";
    };
    std::string file = "REGEDIT4\r\n";
    for (int number = 1; number <= count; ++number) {
        FavoEntry entry = BenchEntry(number);
        file += "\r\n[HKEY_CURRENT_USER\\Software\\Halvoreth\\FavoritesData\\MORVANE\\" + std::to_string(number) + "]\r\n";
        for (const EntryField& field : kEntryFields)
            if (const auto& text = entry.*field.text) file += quoted(field.valueName) + "=" + quoted(*text) + "\r\n";
    }
    return file;
}

// Command lines in which "#" stands for the run's number, so that each run changes something.
struct Pair {
    const char* command;
    int entries;
    std::wstring favo, reg;
};

std::wstring Numbered(std::wstring line, int run)
{
    for (size_t at; (at = line.find(L'#')) != std::wstring::npos;) line.replace(at, 1, std::to_wstring(run));
    return line;
}

void Compare(const Settings& settings, const Pair& pair)
{
    std::wstring favo = FavoLine(settings, pair.favo);
    std::wstring reg = L"\"" + RegExe() + L"\" " + pair.reg;
    TimesInTurns times = TakeTurns(
        settings.runs, [&](int run) { return Run(Numbered(favo, run)); },
        [&](int run) { return Run(Numbered(reg, run)); });
    std::printf("bench: favo-against-reg command=\"%s\" entries=%d favo-ms=%.1f reg-ms=%.1f ratio=%.2f\n", pair.command,
                pair.entries, Median(times.measured), Median(times.peer), times.MedianRatio());
}

void Lock(const Settings& settings)
{
    std::wstring favo = FavoLine(settings, L"lock");
    for (int objects : {0, settings.objects}) {
        std::vector<HANDLE> events;
        for (int i = 0; i < objects; ++i) {
            std::wstring name = L"Global\\favo_reg_bench_event_" + std::to_wstring(i);
            HANDLE event = CreateEventW(nullptr, TRUE, FALSE, name.c_str());
            if (!event) throw std::runtime_error("cannot make event " + std::to_string(i));
            events.push_back(event);
        }
        Run(favo);
        std::vector<double> ms;
        for (int i = 0; i < settings.runs; ++i) ms.push_back(Run(favo));
        std::printf("bench: favo-lock named-objects=%d ms=%.1f\n", objects, Median(ms));
        for (HANDLE event : events) CloseHandle(event);
    }
}

// The x86 favo.exe and the x64 one, wherever this build of the benchmark runs: build/bin holds
// the x86 programs and build/x64/bin the x64 ones.
void Size()
{
#ifdef _WIN64
    const wchar_t* paths[2] = {L"\\..\\..\\bin\\favo.exe", L"\\favo.exe"};
#else
    const wchar_t* paths[2] = {L"\\favo.exe", L"\\..\\x64\\bin\\favo.exe"};
#endif
    unsigned long bytes[2] = {};
    for (int arch = 0; arch < 2; ++arch) {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExW((ThisFolder() + paths[arch]).c_str(), GetFileExInfoStandard, &data))
            throw std::runtime_error(std::string(arch ? "the x64" : "the x86") + " favo.exe is not where the build puts it");
        bytes[arch] = data.nFileSizeLow;
    }
    std::printf("bench: favo.exe bytes=%lu x64-bytes=%lu\n", bytes[0], bytes[1]);
}

bool ParseSettings(int argc, char** argv, Settings& settings)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--quick") {
            settings.runs = 2;
            settings.objects = 100;
        } else if (arg == "--runs" && i + 1 < argc) {
            settings.runs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--favo" && i + 1 < argc) {
            std::string dir = argv[++i];
            settings.favoDir.assign(dir.begin(), dir.end());
        } else {
            std::fprintf(stderr, "usage: favo_reg_bench [--runs N] [--favo DIR] | --quick\n");
            return false;
        }
    }
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    Settings settings;
    if (!ParseSettings(argc, argv, settings)) return 2;
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    try {
        SavedKeys saved({ListKeyPath(FAVO_LIST_MAIN), ListKeyPath(FAVO_LIST_OTHER)});
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        std::wstring json = std::wstring(temp) + L"favo_reg_bench.json", regFile = std::wstring(temp) + L"favo_reg_bench.reg";
        std::wstring exported = std::wstring(temp) + L"favo_reg_bench-export.json";
        std::wstring regExported = std::wstring(temp) + L"favo_reg_bench-export.reg";
        std::wstring key = kRegKey;

        FillMain(1);
        Compare(settings, {"count", 1, L"count main", L"query " + key});
        Compare(settings, {"list", 1, L"list main", L"query " + key + L" /s"});
        Compare(settings, {"export", 1, L"export main \"" + exported + L"\" --force",
                           L"export " + key + L" \"" + regExported + L"\" /y"});

        FillMain(99);
        std::vector<FavoEntry> entries;
        for (int number = 1; number <= 99; ++number) entries.push_back(BenchEntry(number));
        WriteWholeFile(Utf8FromWide(json), EntriesToJson(entries), true);
        WriteWholeFile(Utf8FromWide(regFile), RegFile(99), true);
        Compare(settings, {"import --replace", 99, L"import main \"" + json + L"\" --replace",
                           L"import \"" + regFile + L"\""});
        Compare(settings, {"set", 99, L"set main 50 --name \"Entry fifty #\"",
                           L"add " + key + L"\\50 /v Name /d \"Entry 50, run #\" /f"});
        Lock(settings);
        Size();
        for (const std::wstring& file : {json, regFile, exported, regExported}) DeleteFileW(file.c_str());
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "favo_reg_bench: %s\n", failure.what());
        return 1;
    }
    return 0;
}
