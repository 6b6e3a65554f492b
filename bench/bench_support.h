// What the benchmarks of the tools share: the clock, medians, times taken in turns with a
// peer, and the lists and settings put back as they were after a run.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/list_registry.h"

double Now();  // seconds, from the performance counter

// The folder of the running program, without a closing backslash.
std::wstring ThisFolder();

// The sample at `fraction` of the way from the lowest to the highest (0.5: the median).
double Quantile(std::vector<double> samples, double fraction);
double Median(const std::vector<double>& samples);

// A program's times beside its peer's (favo beside reg.exe, the window beside notepad), taken
// in turns so that a load that comes and goes weighs on both alike: one pair not counted (a
// first start reads its files from the disk), then `pairs` pairs, the two taking turns at going
// first so that neither gains from what the other left warm. Each function is given the pair's
// number (0 for the one not counted, then 1 to `pairs`) and returns its time.
struct TimesInTurns {
    std::vector<double> measured, peer;
    // The median of the pairs' ratios, measured over peer: a pair shares its moment's load.
    double MedianRatio() const;
};
TimesInTurns TakeTurns(int pairs, const std::function<double(int pair)>& measured,
                       const std::function<double(int pair)>& peer);

// The keys a run changes (paths below HKEY_CURRENT_USER), read when this is made and written
// back as they were when it goes, under the write lock.
class SavedKeys {
public:
    explicit SavedKeys(std::vector<std::wstring> paths);
    ~SavedKeys();
    SavedKeys(const SavedKeys&) = delete;
    SavedKeys& operator=(const SavedKeys&) = delete;

private:
    std::vector<std::wstring> paths_;
    std::vector<std::optional<StoredKey>> saved_;
};
