// The processor time of a program that Wine runs, as Linux counts it. Wine's GetProcessTimes
// gives 0 for another process, so the figure comes from /proc (through Wine's Z: drive): the
// user and system time of the newest Linux process that runs `program` in this Wine prefix.
#pragma once
#include <optional>
#include <string>

class UnixCpuTime {
public:
    // Finds the process; found() is false when there is none (not under Wine, or gone).
    explicit UnixCpuTime(const std::string& program);
    bool found() const { return !statPath_.empty(); }
    // Seconds of user and system time so far; nullopt once it has gone.
    std::optional<double> Seconds() const;

private:
    std::wstring statPath_;
};
