// The mark that an edit of a whole list (set, move, remove, clear, import --replace,
// copy --replace, repair --restore) puts on the list key before its first change and takes
// away when it has finished. It names the command and the backup of the list as it was, so
// that an edit stopped halfway is seen by check and undone by repair.
//
// A value on the list key, because the library counts and clears only subkeys: the mark
// changes nothing that the library sees.
#pragma once
#include <optional>
#include <string>

#include "list_registry.h"

inline constexpr wchar_t kCommandMarkValue[] = L"favo: unfinished";

struct CommandMark {
    bool written = false;  // the new list is whole; only the mark is left to take away
    std::string command;   // the program and its command: "favo set", "favo repair --restore"
    std::string backup;    // the file that holds the list key as it was before the command
};

StoredValue CommandMarkValue(const CommandMark& mark);
// The list key's mark; nullopt when it has none that favo can read.
std::optional<CommandMark> CommandMarkOf(const StoredKey& list);

// One line for people: which command was stopped, and where its backup is.
std::string StoppedCommandMessage(const CommandMark& mark);
