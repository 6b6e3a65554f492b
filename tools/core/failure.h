// How a step of the core fails: a kind and a fact for the front end to answer in its own way
// (favo with an exit code and its advice, the window with a sentence of its resources), and
// what failed, in the core's plain words, which name no front end's command or option.
#pragma once
#include <stdexcept>
#include <string>

enum class FailureKind {
    failed,    // the library or the registry did not do what was asked; the message says what changed
    badInput,  // what was given (a number, a file, a backup) cannot be used; nothing was changed
    full,      // the list cannot take the entries; nothing more was changed
};

// What a front end may add advice for; `subject` names what it is about.
enum class FailureFact {
    none,
    fileExists,    // the file `subject` is there already, and the step does not overwrite it
    accessDenied,  // Windows lets this account neither read nor change a key of the lists
    notABackup,    // the file `subject` is none of the list key backups that edits and repair save
    listPastBounds,  // list `subject` holds more than a backup takes, so no edit nor repair changes it
    fileNotClean,  // the file `subject` holds what no clean list holds
    backupFolderTaken,  // a file stands where the backup folder `subject` is to be made; the message
                        // says it is "where the lists' backups are kept"
};

// The call that failed, as facts for a front end that words a failure in a language of its own
// (the message is the core's English): what was done, on what, and the error code it gave.
struct FailedCall {
    enum class Step {
        none,        // the message alone says what failed
        readFile,    // reading the file `on`: Windows gave `error`
        writeFile,   // writing the file `on`: Windows gave `error`
        isFolder,    // `on` is a folder, where a file was to be read or written
        makeFolder,  // making the folder `on`: Windows gave `error`
        registry,    // the registry's call on the key HKCU\`on`: it gave `error`
        lockProbe,   // opening the write lock's object to see whether it is held: Windows gave `error`
        pastedLine,  // line `line` of the text `on` holds `count` texts between tabs, more than an
                     // entry's five, or (`count` 0) no Name before its first tab
        badJson,     // the text or file `on` is not valid JSON
        pastedJson,  // the text or file `on` holds JSON that is not favo's list of entries
        regFile,     // the .reg file `on` holds no list key that can be read, at its line `line` (0: as a whole)
        tooManyEntries,  // the text or file `on` holds `count` entries, more than the `line` a list takes
        otherList,   // the .reg file `on` holds list `line`'s key, not list `count`'s
        notUtf8,     // the file `on` is not UTF-8 text (`count` 8) or UTF-16 text (`count` 16), at its byte `line`
        tooLarge,    // the file `on` is longer than the `line` bytes a .reg file of a list takes (its own length
                     // may pass what a long holds; the message gives it)
        noLocalAppData,  // Windows names no local application data folder, where the backups are kept
        library,     // Quentil.dll at `on` is missing (`count` 0), cannot be loaded (`count` 1: Windows gave
                     // `error`) or lacks a function (`count` 2)
        oleAutomation,  // the system's OLE Automation library (oleaut32.dll) cannot be loaded
        lineEnd,     // the key HKCU\`on` has a value (`count` 0) or a subkey (`count` 1) whose name holds a
                     // line end, which a .reg file cannot carry
    };
    Step step = Step::none;
    std::string on;
    unsigned long error = 0;  // a Windows error code (ERROR_...), as GetLastError and the registry give it
    long line = 0, count = 0;
};

struct CoreFailure : std::runtime_error {
    CoreFailure(FailureKind kind, const std::string& message, FailureFact fact = FailureFact::none,
                std::string subject = "")
        : std::runtime_error(message), kind(kind), fact(fact), subject(std::move(subject))
    {
    }
    CoreFailure(FailureKind kind, const std::string& message, FailedCall call, FailureFact fact = FailureFact::none)
        : std::runtime_error(message), kind(kind), fact(fact), call(std::move(call))
    {
    }
    // The same failure in other words, its kind and facts kept.
    CoreFailure(const CoreFailure& cause, const std::string& message)
        : std::runtime_error(message), kind(cause.kind), fact(cause.fact), subject(cause.subject), call(cause.call)
    {
    }
    FailureKind kind;
    FailureFact fact;
    std::string subject;
    FailedCall call;
};

// "1 entry", "3 entries".
inline std::string Entries(long count)
{
    return std::to_string(count) + (count == 1 ? " entry" : " entries");
}
