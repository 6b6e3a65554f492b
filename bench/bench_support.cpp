/*
 * Times two sides of a benchmark, sums the times up and undoes a run's registry changes. TakeTurns
 * stores both times of a pair at the same index, which MedianRatio relies on to divide them pair
 * by pair. A SavedKeys must be made before the run changes its keys, since its constructor takes
 * the copy that its destructor writes back.
 */
#include "bench_support.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "core/favorites.h"

double Now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::wstring ThisFolder()
{
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\'));
}

double Quantile(std::vector<double> samples, double fraction)
{
    std::sort(samples.begin(), samples.end());
    // Rounds to the nearest sample, without interpolating: of 4 samples, 0.5 gives 1.5 + 0.5 =
    // index 2, the upper middle one. There must be at least one sample.
    return samples[static_cast<size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5)];
}

double Median(const std::vector<double>& samples)
{
    return Quantile(samples, 0.5);
}

double TimesInTurns::MedianRatio() const
{
    std::vector<double> ratios;
    for (size_t i = 0; i < measured.size() && i < peer.size(); ++i) ratios.push_back(measured[i] / peer[i]);
    return Median(ratios);
}

TimesInTurns TakeTurns(int pairs, const std::function<double(int pair)>& measured,
                       const std::function<double(int pair)>& peer)
{
    measured(0);
    peer(0);
    TimesInTurns times;
    for (int pair = 1; pair <= pairs; ++pair) {
        // Odd pairs start with the peer, because the uncounted pair 0 started with the measured
        // side.
        if (pair % 2) {
            times.peer.push_back(peer(pair));
            times.measured.push_back(measured(pair));
        } else {
            times.measured.push_back(measured(pair));
            times.peer.push_back(peer(pair));
        }
    }
    return times;
}

SavedKeys::SavedKeys(std::vector<std::wstring> paths) : paths_(std::move(paths))
{
    for (const std::wstring& path : paths_) saved_.push_back(ReadStoredKey(path));
}

SavedKeys::~SavedKeys()
{
    // An exception leaving a destructor would end the program, so a failure is only printed.
    try {
        WriteLock lock;
        DWORD start = GetTickCount();
        while (!lock.Take())
            if (GetTickCount() - start >= 120000)
                throw std::runtime_error("another program has held the write lock for 2 minutes");
            else
                Sleep(1);
        for (size_t i = 0; i < paths_.size(); ++i) {
            // Deleting first removes what the run added; a key with nothing saved stays deleted.
            DeleteStoredTree(paths_[i]);
            if (saved_[i]) WriteStoredTree(paths_[i], *saved_[i]);
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "the lists could not all be put back: %s\n", failure.what());
    }
}
