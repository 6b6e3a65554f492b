// The organizer window's cost on the machine, beside Wine's notepad started the same way in the
// same prefix and run, so that the figures are ratios that hold on a fast or a loaded machine:
// - start-up: from CreateProcess until the program is started, with 99 entries in each list.
//   Started means the same for both: its main window is visible, the process has waited for
//   input once (WaitForInputIdle), and the window's thread answers a message sent to it, which
//   it does only once it is back in its message loop after the window's first paint. The
//   starts are taken in pairs that take turns at going first, after one pair that is not
//   counted (bench_support.h); it prints the medians, the middle half of the starts and the
//   median of the pairs' ratios, which a load that comes and goes changes less;
// - idle CPU: the processor time each takes while nobody touches it, each alone in the
//   foreground, with no other named objects of this program and among 5,000 (events made
//   here, as a desktop's programs hold thousands);
// - refresh: from another program's change of one list until the window shows it.
// Prints figures only; it judges nothing. It needs an X display (make bench-window gives it
// one, in a prefix of its own). The lists and the organizer's own settings are put back as
// they were at the end.
//   organizer_bench [--idle-seconds S] [--starts N] [--refreshes R] [--organizer DIR] [--before DIR]
//                   [--notepad PATH] [--start-only]
//   (--organizer DIR: the window in DIR instead of the one beside this program; --before DIR:
//   start-up also beside the window in DIR, in turns, for a change's figures before and after;
//   --notepad PATH: another notepad, as C:\windows\sysnative\notepad.exe, the 64-bit one,
//   beside the x64 window; --start-only: the start-up figures alone)
//   organizer_bench --quick             tiny runs of each: shows that it runs
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/failure.h"
#include "core/favorites.h"
#include "core/list_registry.h"

#include "Quentil.h"
#include "bench_support.h"
#include "unix_cpu_time.h"

namespace {
constexpr wchar_t kOrganizerClass[] = L"FavoOrganizerWindow";
constexpr wchar_t kOrganizerKey[] = L"Software\\Halvoreth\\FavoOrganizer";
constexpr int kMainListId = 1001;  // the main list's ListView (resource_ids.h)
constexpr DWORD kLongWaitMs = 120000;

struct Settings {
    int idleSeconds = 60;
    int starts = 31;
    int refreshes = 15;
    std::wstring organizerDir;
    std::wstring beforeDir;  // another build's window, timed beside this one's
    std::wstring notepad = L"notepad.exe";
    bool startOnly = false;
};

bool WaitFor(const std::function<bool()>& done, DWORD ms = kLongWaitMs)
{
    DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start >= ms) return false;
        Sleep(1);
    }
    return true;
}

FavoEntry BenchEntry(int list, int number)
{
    FavoEntry entry;
    std::string n = std::to_string(number);
    entry.name = "Entry " + n + " of list " + std::to_string(list);
    entry.cabiPath = "CABI\\" + n;
    entry.path = "C:\\Data\\Folder " + n;
    entry.url = "https://example.org/favorites/" + n + "?from=bench";
    if (number % 3) entry.tag = "tag" + n;
    return entry;
}

void FillLists()
{
    WriteLock lock;
    if (!lock.Take()) throw std::runtime_error("another program holds the write lock");
    for (int list : {FAVO_LIST_MAIN, FAVO_LIST_OTHER}) {
        ClearList(list);
        for (int number = 1; number <= 99; ++number) AddEntry(list, BenchEntry(list, number));
    }
}

struct Found {
    DWORD process;
    HWND window = nullptr;
};

BOOL CALLBACK FindShownWindow(HWND window, LPARAM param)
{
    auto* found = reinterpret_cast<Found*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != found->process || !IsWindowVisible(window) || GetWindow(window, GW_OWNER)) return TRUE;
    found->window = window;
    return FALSE;
}

// A program started and shown; closed with WM_CLOSE (killed if it stays) when this goes.
class Program {
public:
    explicit Program(const std::wstring& commandLine)
    {
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        std::wstring line = commandLine;
        started_ = Now();
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_))
            throw std::runtime_error("cannot start " + Narrow(commandLine));
        CloseHandle(process_.hThread);
        bool shown = WaitFor([this] {
            Found found{process_.dwProcessId};
            EnumWindows(FindShownWindow, reinterpret_cast<LPARAM>(&found));
            window_ = found.window;
            return window_ != nullptr;
        });
        if (!shown) throw std::runtime_error("no window of " + Narrow(commandLine) + " was shown within 2 minutes");
        if (WaitForInputIdle(process_.hProcess, kLongWaitMs) != 0)
            throw std::runtime_error(Narrow(commandLine) + " did not wait for input within 2 minutes");
        DWORD_PTR answer = 0;
        if (!SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, kLongWaitMs, &answer))
            throw std::runtime_error("the window of " + Narrow(commandLine) + " did not answer within 2 minutes");
        startSeconds_ = Now() - started_;
    }
    ~Program()
    {
        PostMessageW(window_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(process_.hProcess, 20000) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hProcess);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    HWND window() const { return window_; }
    double startSeconds() const { return startSeconds_; }
    static std::string Narrow(const std::wstring& text)
    {
        return std::string(text.begin(), text.end());
    }

private:
    PROCESS_INFORMATION process_ = {};
    HWND window_ = nullptr;
    double started_ = 0, startSeconds_ = 0;
};

std::wstring NotepadLine(const Settings& settings)
{
    return L"\"" + settings.notepad + L"\"";
}

std::wstring OrganizerLine(const Settings& settings)
{
    return L"\"" + (settings.organizerDir.empty() ? ThisFolder() : settings.organizerDir) + L"\\FavoOrganizer.exe\"";
}

void Startup(const Settings& settings)
{
    TimesInTurns times = TakeTurns(
        settings.starts, [&](int) { return Program(OrganizerLine(settings)).startSeconds() * 1000; },
        [&](int) { return Program(NotepadLine(settings)).startSeconds() * 1000; });
    const std::vector<double>&organizer = times.measured, &notepad = times.peer;
    double n = Median(notepad), o = Median(organizer);
    std::printf("start-up, 99 entries a list (median of %d): organizer %.0f ms, notepad %.0f ms, ratio %.2f\n",
                settings.starts, o, n, o / n);
    std::printf("start-up, middle half of the starts: organizer %.0f to %.0f ms, notepad %.0f to %.0f ms; median of "
                "the pairs' ratios %.2f\n",
                Quantile(organizer, 0.25), Quantile(organizer, 0.75), Quantile(notepad, 0.25),
                Quantile(notepad, 0.75), times.MedianRatio());
    if (settings.beforeDir.empty()) return;
    Settings before = settings;
    before.organizerDir = settings.beforeDir;
    TimesInTurns change = TakeTurns(
        settings.starts, [&](int) { return Program(OrganizerLine(settings)).startSeconds() * 1000; },
        [&](int) { return Program(OrganizerLine(before)).startSeconds() * 1000; });
    std::printf("start-up beside the window of --before (median of %d): this one %.0f ms, before %.0f ms; median of "
                "the pairs' ratios %.2f\n",
                settings.starts, Median(change.measured), Median(change.peer), change.MedianRatio());
}

// The processor time a program takes while it sits untouched in the foreground, alone (the
// foreground window's caret blinks, a background one's does not).
double IdleCpuSeconds(const std::wstring& commandLine, const std::string& program, int seconds)
{
    // The pointer rests off both windows: over a row it would show the organizer's tip.
    SetCursorPos(0, 0);
    Program shown(commandLine);
    SetForegroundWindow(shown.window());
    UnixCpuTime cpu(program);
    if (!cpu.found()) throw std::runtime_error("the Linux process of " + program + " was not found in /proc");
    // What its start-up leaves (a first paint, a first timer) is not idle time.
    Sleep(2000);
    std::optional<double> before = cpu.Seconds();
    Sleep(static_cast<DWORD>(seconds) * 1000);
    std::optional<double> after = cpu.Seconds();
    if (!before || !after) throw std::runtime_error(program + " ended while idle");
    return *after - *before;
}

// Idle CPU alone, then among `objects` named objects (events made here), as a desktop's other
// programs hold thousands: the window's looks at the lock must not grow with them.
void Idle(const Settings& settings, int objects)
{
    std::vector<HANDLE> events;
    for (int i = 0; i < objects; ++i) {
        std::wstring name = L"Global\\organizer_bench_event_" + std::to_wstring(i);
        HANDLE event = CreateEventW(nullptr, TRUE, FALSE, name.c_str());
        if (!event) throw std::runtime_error("cannot make event " + std::to_string(i));
        events.push_back(event);
    }
    double n = IdleCpuSeconds(NotepadLine(settings), "notepad.exe", settings.idleSeconds) * 1000;
    double o = IdleCpuSeconds(OrganizerLine(settings), "favoorganizer.exe", settings.idleSeconds) * 1000;
    for (HANDLE event : events) CloseHandle(event);
    std::string among = objects ? " among " + std::to_string(objects) + " named objects" : "";
    // Linux counts in hundredths of a second: a program may take less than one in a minute.
    if (n > 0)
        std::printf("idle CPU over %d s%s: organizer %.0f ms, notepad %.0f ms, ratio %.2f\n", settings.idleSeconds,
                    among.c_str(), o, n, o / n);
    else
        std::printf("idle CPU over %d s%s: organizer %.0f ms, notepad %.0f ms\n", settings.idleSeconds, among.c_str(), o,
                    n);
}

int RowCount(HWND view)
{
    return static_cast<int>(SendMessageW(view, LVM_GETITEMCOUNT, 0, 0));
}

// Another program's change: the last entry of the main list removed, then appended again,
// in turns; the time until the window's row count shows it.
void Refresh(const Settings& settings)
{
    Program organizer(OrganizerLine(settings));
    HWND view = GetDlgItem(organizer.window(), kMainListId);
    if (!WaitFor([&] { return RowCount(view) == 99; })) throw std::runtime_error("the organizer never showed 99 rows");
    std::wstring last = ListKeyPath(FAVO_LIST_MAIN) + L"\\99";
    std::vector<double> samples;
    for (int i = 0; i < settings.refreshes; ++i) {
        bool adding = i % 2 == 1;
        double start = Now();
        {
            WriteLock lock;
            if (!lock.Take()) throw std::runtime_error("another program holds the write lock");
            if (adding)
                AddEntry(FAVO_LIST_MAIN, BenchEntry(FAVO_LIST_MAIN, 99));
            else
                DeleteStoredTree(last);
        }
        int expected = adding ? 99 : 98;
        if (!WaitFor([&] { return RowCount(view) == expected; }))
            throw std::runtime_error("the organizer did not show the change of the main list");
        samples.push_back(Now() - start);
        // The next change must not meet the window still reading this one.
        Sleep(300);
    }
    std::printf("refresh after another program's change of one list (median of %d): %.1f ms\n", settings.refreshes,
                Median(samples) * 1000);
}

bool ParseSettings(int argc, char** argv, Settings& settings)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--quick") {
            settings.idleSeconds = 1;
            settings.starts = 1;
            settings.refreshes = 2;
        } else if (arg == "--idle-seconds" && hasValue) {
            settings.idleSeconds = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--starts" && hasValue) {
            settings.starts = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--refreshes" && hasValue) {
            settings.refreshes = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--organizer" && hasValue) {
            std::string dir = argv[++i];
            settings.organizerDir.assign(dir.begin(), dir.end());
        } else if (arg == "--start-only") {
            settings.startOnly = true;
        } else if (arg == "--notepad" && hasValue) {
            std::string path = argv[++i];
            settings.notepad.assign(path.begin(), path.end());
        } else if (arg == "--before" && hasValue) {
            std::string dir = argv[++i];
            settings.beforeDir.assign(dir.begin(), dir.end());
        } else {
            std::fprintf(stderr,
                         "usage: organizer_bench [--idle-seconds S] [--starts N] [--refreshes R] [--organizer DIR] [--before DIR] "
                         "[--notepad PATH] [--start-only] | "
                         "--quick\n");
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
        SavedKeys saved({ListKeyPath(FAVO_LIST_MAIN), ListKeyPath(FAVO_LIST_OTHER), kOrganizerKey});
        FillLists();
        Startup(settings);
        if (settings.startOnly) return 0;
        Idle(settings, 0);
        Idle(settings, 5000);
        Refresh(settings);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "organizer_bench: %s\n", failure.what());
        return 1;
    }
    return 0;
}
