// favo's exit codes, the failure that ends a command with one of them, and favo's answer to
// a failure of the core (core/failure.h): its exit code and its advice.
//
// The rule every command follows: 0 done; 1 the library or the registry did not do what was
// asked, or standard output could not be written (the message says what did change); 2 refused
// before anything changed, because of the command line or a file (an unknown command or option,
// a number that is not decimal or names no entry, a file that is missing, a folder, a device,
// unreadable or unwritable, not UTF-8 or UTF-16, not the JSON favo takes, or already there
// without --force), or a list holding what an edit could not give back whole; 3 another
// program holds the write lock (after --wait, if given), nothing changed; 4 the list cannot
// take the entries; 5 favo check found problems in the list; 6 favo check found nothing but
// texts that this code page does not give back as stored.
#pragma once
#include <stdexcept>
#include <string>

#include "core/failure.h"

enum ExitCode : int {
    kExitSuccess = 0,
    kExitFailed = 1,         // the library refused or the registry failed
    kExitUsage = 2,          // bad arguments or a file that cannot be used: nothing was changed
    kExitLockHeld = 3,       // another program holds the write lock: nothing was changed
    kExitListFull = 4,       // the list cannot take the entries: nothing more was changed
    kExitProblemsFound = 5,  // favo check: the list departs from a clean one
    kExitTextsNotKept = 6,   // favo check: only texts that this code page does not give back as stored
};

struct FavoFailure : std::runtime_error {
    FavoFailure(ExitCode code, const std::string& message) : std::runtime_error(message), code(code) {}
    ExitCode code;
};

// What helps with a key of the lists whose access Windows denies: favo cannot mend rights.
inline constexpr char kAccessRightsAdvice[] =
    "Windows lets this account neither read nor change that key, and favo repair cannot mend access rights: "
    "give your account full control of the key again (Registry Editor: the key's Permissions), or have an "
    "administrator do it";

ExitCode ExitCodeOf(FailureKind kind);
// A message of the core (`message`, with its fact and the fact's subject) in favo's words:
// with the advice favo gives for the fact.
std::string FavoWords(const std::string& message, FailureFact fact, const std::string& subject);
// The core's failure as favo ends a command with it.
FavoFailure AsFavoFailure(const CoreFailure& failure);
