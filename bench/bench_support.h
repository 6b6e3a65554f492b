// What the benchmarks of the tools share: the clock, medians, and the lists and settings put
// back as they were after a run.
#pragma once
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
