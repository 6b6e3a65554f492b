// What every writing command takes on its command line: --wait SECONDS and --hold.
#pragma once
#include "command_line.h"

#include <string>

#include "core/list_transaction.h"

struct WriteOptions {
    std::string wait = "0";
    bool hold = false;
};
void AddWriteOptions(command_line::Command* command, WriteOptions& options);
// The --wait seconds, checked: throws FavoFailure (usage) for a word that is not one.
long WaitSeconds(const WriteOptions& options);

// The edit `command` ("set", "import --replace") of the list a LIST argument names, waiting for
// the lock as --wait says.
EditRequest WriteRequest(const std::string& list, const std::string& command, const WriteOptions& options);

// What --hold does once the writing is done.
void HoldLockIfAsked(bool hold);

// How set, move, remove, clear, import --replace and copy --replace keep what they change,
// for their help.
inline constexpr char kEditSafetyHelp[] =
    "Before its first change favo saves the list key whole in your backup folder (favo backups lists it) and "
    "prints the command that puts it back exactly (favo repair LIST --restore FILE); the file stays until later "
    "edits prune it (favo help backups). A list holding what the "
    "library's calls cannot give back (values of another type or beside the five, keys inside or beside the "
    "entries, a gap, entries beyond the count) is refused before anything changes: favo check shows it, favo "
    "repair mends it. A command that is stopped halfway leaves a mark: favo check reports it, and favo repair "
    "puts the list back as it was.";
