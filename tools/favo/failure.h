// favo's exit codes, and the failure that ends a command with one of them.
#pragma once
#include <stdexcept>
#include <string>

enum ExitCode : int {
    kExitSuccess = 0,
    kExitFailed = 1,      // the library refused or the registry failed
    kExitUsage = 2,       // bad arguments or a bad input file: nothing was changed
    kExitLockHeld = 3,    // another program holds the write lock: nothing was changed
    kExitListFull = 4,    // the list cannot take the entries: nothing more was changed
    kExitFoundProblems = 5,  // favo check found departures from a clean list
};

struct FavoFailure : std::runtime_error {
    FavoFailure(ExitCode code, const std::string& message) : std::runtime_error(message), code(code) {}
    ExitCode code;
};

// "1 entry", "3 entries".
inline std::string Entries(long count)
{
    return std::to_string(count) + (count == 1 ? " entry" : " entries");
}

inline constexpr char kLockHeldMessage[] =
    "the write lock is held by another program; nothing was changed. Try again when it has finished.";
