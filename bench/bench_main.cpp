// Benchmark: the library's calls against the same registry calls made directly (the floor),
// side by side in one run, at list sizes 1, 10 and 99; plus the DLL's size and the cost of
// loading and unloading it. Prints figures only; it judges nothing.
//   bench [--millis M] [--reps R]     each side timed for M ms (default 500) R times over (3)
//   bench --quick                     one tiny measurement each: shows that it runs
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "library_calls.h"
#include "raw_registry.h"

namespace {

constexpr char kListPath[] = "Software\\Halvoreth\\FavoritesData\\MORVANE";
constexpr LONG kList = FAVO_LIST_MAIN;
constexpr int kSizes[] = {1, 10, 99};

struct Settings {
    double millis = 500;
    int reps = 3;
};

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to)
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// A stopwatch that only runs around the calls being measured.
struct Stopwatch {
    double seconds = 0;
    long long calls = 0;
    LARGE_INTEGER started = {};
    void Start() { QueryPerformanceCounter(&started); }
    void Stop(long long callsMade)
    {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        seconds += Seconds(started, now);
        calls += callsMade;
    }
};

// Library and floor side by side: their units take turns, so that both see the same machine,
// and each rate comes from the median time per call of its units, so that a unit that the
// scheduler interrupted does not count.
struct Rates {
    double library;
    double raw;
};

double MedianRate(std::vector<double>& secondsPerCall)
{
    std::sort(secondsPerCall.begin(), secondsPerCall.end());
    return 1.0 / secondsPerCall[secondsPerCall.size() / 2];
}

Rates Compare(const Settings& settings, const std::function<void(Stopwatch&)>& library,
              const std::function<void(Stopwatch&)>& raw)
{
    std::vector<double> librarySamples, rawSamples;
    double timed = 0;
    const double budget = settings.millis * settings.reps / 1000.0;
    auto run = [&](const std::function<void(Stopwatch&)>& unit, std::vector<double>& samples) {
        Stopwatch watch;
        unit(watch);
        samples.push_back(watch.seconds / static_cast<double>(watch.calls));
        timed += watch.seconds;
    };
    // Which of the two goes first alternates, so that neither always finds the other's
    // traces in the registry's caches.
    for (bool libraryFirst = true; timed < budget; libraryFirst = !libraryFirst) {
        if (libraryFirst) run(library, librarySamples);
        run(raw, rawSamples);
        if (!libraryFirst) run(library, librarySamples);
    }
    return {MedianRate(librarySamples), MedianRate(rawSamples)};
}

void PrintLine(const char* operation, int size, const Rates& rates)
{
    printf("bench: %s n=%d library=%.0f/s raw=%.0f/s ratio=%.3f\n", operation, size,
           rates.library, rates.raw, rates.raw / rates.library);
    fflush(stdout);
}

// A record with typical texts; the caller frees it with FreeRecord.
void FillRecord(FavoRecord* record, int index)
{
    ZeroMemory(record, sizeof *record);
    std::wstring n = std::to_wstring(index);
    const std::wstring texts[] = {L"Favorite " + n, L"C:\\Cabinet\\Drawer " + n,
                                  L"C:\\Program Files\\Quentil\\file" + n + L".txt",
                                  L"https://example.org/favorites/" + n, L"tag" + n};
    VARIANT* slots[] = {&record->Name, &record->CabiPath, &record->Path, &record->URL, &record->TAG};
    for (int i = 0; i < 5; ++i) {
        slots[i]->vt = VT_BSTR;
        slots[i]->bstrVal = SysAllocString(texts[i].c_str());
    }
}

void FreeRecord(FavoRecord* record)
{
    for (VARIANT* slot : {&record->Name, &record->CabiPath, &record->Path, &record->URL, &record->TAG})
        if (slot->vt == VT_BSTR) VariantClear(slot);
}

// Leaves the list holding exactly `size` entries, through the library.
void MakeList(const QuentilCalls& q, int size)
{
    q.clear(kList);
    FavoRecord record;
    FillRecord(&record, 0);
    for (int i = 0; i < size; ++i) q.add(kList, &record);
    FreeRecord(&record);
}

void BenchCount(const QuentilCalls& q, const Settings& s, int size)
{
    MakeList(q, size);
    constexpr int kBatch = 10;
    auto library = [&](Stopwatch& w) {
        w.Start();
        for (int i = 0; i < kBatch; ++i) q.count(kList);
        w.Stop(kBatch);
    };
    auto raw = [&](Stopwatch& w) {
        w.Start();
        for (int i = 0; i < kBatch; ++i) RawCount(kListPath);
        w.Stop(kBatch);
    };
    PrintLine("GetFavoCount", size, Compare(s, library, raw));
}

// One unit reads every entry of the list once; the texts are freed outside the timing.
void BenchRead(const QuentilCalls& q, const Settings& s, int size)
{
    MakeList(q, size);
    auto readAll = [size](Stopwatch& w, const std::function<LONG(FavoRecord*)>& read) {
        for (LONG number = 1; number <= size; ++number) {
            FavoRecord record = {};
            record.Number.lVal = number;
            w.Start();
            read(&record);
            w.Stop(1);
            FreeRecord(&record);
        }
    };
    auto library = [&](Stopwatch& w) { readAll(w, [&](FavoRecord* r) { return q.read(kList, r); }); };
    auto raw = [&](Stopwatch& w) { readAll(w, [](FavoRecord* r) { return RawRead(kListPath, r); }); };
    PrintLine("GetFavoData", size, Compare(s, library, raw));
}

// One unit clears the list (not timed) and appends `size` entries (timed).
void BenchAdd(const QuentilCalls& q, const Settings& s, int size)
{
    FavoRecord record;
    FillRecord(&record, 7);
    auto fill = [&](Stopwatch& w, const std::function<LONG(FavoRecord*)>& add) {
        q.clear(kList);
        w.Start();
        for (int i = 0; i < size; ++i) add(&record);
        w.Stop(size);
    };
    auto library = [&](Stopwatch& w) { fill(w, [&](FavoRecord* r) { return q.add(kList, r); }); };
    auto raw = [&](Stopwatch& w) { fill(w, [](FavoRecord* r) { return RawAdd(kListPath, r); }); };
    PrintLine("AddFavoData", size, Compare(s, library, raw));
    FreeRecord(&record);
}

// One unit fills the list (not timed) and clears it (timed).
void BenchClear(const QuentilCalls& q, const Settings& s, int size)
{
    auto clearFull = [&](Stopwatch& w, const std::function<LONG()>& clear) {
        MakeList(q, size);
        w.Start();
        clear();
        w.Stop(1);
    };
    auto library = [&](Stopwatch& w) { clearFull(w, [&] { return q.clear(kList); }); };
    auto raw = [&](Stopwatch& w) { clearFull(w, [] { return RawClear(kListPath); }); };
    PrintLine("RemoveAllFavoData", size, Compare(s, library, raw));
}

// Loading and unloading Quentil.dll against a DLL that holds nothing but its entry.
void BenchLoad(const Settings& s)
{
    auto loadUnload = [](const std::string& path) {
        return [path](Stopwatch& w) {
            w.Start();
            FreeLibrary(LoadLibraryA(path.c_str()));
            w.Stop(1);
        };
    };
    PrintLine("load-unload", 1, Compare(s, loadUnload(BesideProgram("Quentil.dll")),
                                        loadUnload(BesideProgram("bench_floor.dll"))));
}

void PrintDllSize()
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExA(BesideProgram("Quentil.dll").c_str(), GetFileExInfoStandard, &data))
        return;
    printf("bench: dll-size=%lu\n", data.nFileSizeLow);
}

bool ParseSettings(int argc, char** argv, Settings* s)
{
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--quick") {
            s->millis = 1;
            s->reps = 1;
        } else if (flag == "--millis" && i + 1 < argc) {
            s->millis = atof(argv[++i]);
        } else if (flag == "--reps" && i + 1 < argc) {
            s->reps = atoi(argv[++i]);
        } else {
            return false;
        }
    }
    return s->millis > 0 && s->reps > 0;
}
}  // namespace

int main(int argc, char** argv)
{
    Settings settings;
    if (!ParseSettings(argc, argv, &settings)) {
        fprintf(stderr, "usage: bench [--quick] [--millis M] [--reps R]\n");
        return 2;
    }
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
    PrintDllSize();
    // Loading is timed first, while nothing else holds the library.
    BenchLoad(settings);

    QuentilCalls q = LoadQuentil();
    if (!q.module) {
        fprintf(stderr, "bench: cannot load Quentil.dll and its exports\n");
        return 1;
    }
    if (!q.lock()) {
        fprintf(stderr, "bench: another program holds the write lock\n");
        return 1;
    }
    for (int size : kSizes) BenchCount(q, settings, size);
    for (int size : kSizes) BenchRead(q, settings, size);
    for (int size : kSizes) BenchAdd(q, settings, size);
    for (int size : kSizes) BenchClear(q, settings, size);
    q.clear(kList);
    q.unlock();
    FreeLibrary(q.module);
    return 0;
}
