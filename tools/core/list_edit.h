// Edits that replace what a list holds, made so that a kill at any point loses nothing.
//
// The library only appends and clears, so every edit of the middle of a list (set, move,
// remove) and every replacement (clear, import --replace, copy --replace) clears the list
// and appends the new entries. Under the write lock, which the caller holds, an edit:
//   1. refuses, before any change, a list that holds what the library's calls cannot give
//      back (ReadListForEdit);
//   2. saves the list key whole in a backup (list_backup.h) and tells the front end where;
//   3. reads the list key again and refuses, changing nothing, when a program that does not
//      take the lock changed it meanwhile (unlocked_writes.h); marks the list key with the
//      command and the backup (command_mark.h);
//   4. clears the list and appends the new entries through the library;
//   5. marks the list written, and takes the mark away; reads the list back, and fails saying
//      what it holds when that is not what was written.
// An edit stopped on the way leaves its mark: check reports it, and FinishStoppedEdit puts
// the list back from the backup, or, once it was written whole, only takes the mark away.
// The list afterwards is the old one or the new one, never a mix.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "command_mark.h"
#include "entry.h"
#include "failure.h"
#include "front_end.h"
#include "list_backup.h"
#include "list_findings.h"
#include "list_registry.h"

// A list as an edit finds it: its key as the registry keeps it (nullopt: there is no key
// yet) and its entries 1..count as the library reads them.
struct ListForEdit {
    std::optional<StoredKey> key;
    std::vector<FavoEntry> entries;
};

// The refusal of ReadListForEdit of a list that needs repair: what check found there, for a
// front end that says it in words of its own.
struct ListNeedsRepair : FavoFailure {
    ListNeedsRepair(const std::string& message, std::vector<Finding> found)
        : FavoFailure(kExitUsage, message), findings(std::move(found)) {}
    std::vector<Finding> findings;
};

// `command` names the edit in messages, in the mark (after the front end's program name) and
// in the backup's file name (its first word): "set", "import --replace".

// Reads the list for `command`. Throws ListNeedsRepair (usage), naming what was found, when the
// list holds anything but entries 1..count of the five REG_SZ texts (another type, values beside
// the five, keys inside entries or beside them, a gap, entries beyond the count or past 99, a mark
// of a stopped command or repair). An entry without a Name passes (the caller decides:
// RequireNames), and so does a text that the code pages would change, which only an edit that
// writes it back refuses (RewriteList). `writesBack` says whether the command writes the list's
// own entries back.
ListForEdit ReadListForEdit(int list, const std::string& listName, const std::string& command, bool writesBack);

// The entries 1..count of a list key that FindDepartures passes (entry keys numbered without a
// gap, texts REG_SZ ending in their only NUL), as the library's GetFavoData reads them: each
// text through the ANSI code page.
std::vector<FavoEntry> EntriesAsLibraryReadsThem(const StoredKey& list);

// Every entry 1..count of the list as the library reads it; throws FavoFailure (failed) when
// one cannot be read, since writing the list back would lose it.
std::vector<FavoEntry> ReadWholeList(int list);

// Throws FavoFailure (usage) unless the entries hold one numbered `number`.
void RequireEntry(const std::vector<FavoEntry>& entries, long number, const std::string& listName);

// For an edit that only appends (add, import, copy): throws ListNeedsRepair (usage), before any
// change, while the list holds the mark of an edit that was stopped (the list may be half
// written, and repair puts it back from the stopped edit's backup, which would drop what was
// appended). Throws FavoFailure (failed) when the list key cannot be read (access denied).
void RequireNoStoppedEdit(int list, const std::string& listName, const std::string& command);

// For copy, whose entries are read through the library and written again: throws FavoFailure
// (usage), before any change, naming each entry and field of the list key `key` that the code
// pages would not give back as stored.
void RequireTextsKept(const std::optional<StoredKey>& key, const std::string& listName, const std::string& command);

// Throws FavoFailure (usage) naming the first entry without a Name text: the library
// would refuse to add it, so a list cannot be written back with it.
void RequireNames(const std::vector<FavoEntry>& entries, const std::string& listName);

// set, move and remove: writes the list's entries back changed (`after`), warning the front
// end of texts that will not read back as they are; then as ReplaceEntries. Throws FavoFailure
// (usage), before any change, when `after` would write back a text of `before.key` that the code
// pages would change, naming its entry and value; a text the edit replaces or removes is not
// written back.
std::string RewriteList(int list, const std::string& listName, const std::string& command, const ListForEdit& before,
                        const std::vector<FavoEntry>& after, const FrontEnd& frontEnd);

// Replaces the list's entries by `after`, in order, in the five steps above; returns the
// backup's path. Refuses an `after` entry without a Name before any change. When the library
// or the registry fails halfway, the list is put back from the backup before the failure is
// thrown.
std::string ReplaceEntries(int list, const std::string& listName, const std::string& command,
                           const ListForEdit& before, const std::vector<FavoEntry>& after, const FrontEnd& frontEnd);

// Makes the list key hold exactly what the backup `file` holds, as an edit of its own: the
// key as it is now is saved first, and the restore is marked until it has finished. Throws
// FavoFailure (usage), before any change, for a file that is not a whole, valid backup of
// this list. Returns the path of the backup of the list as it was.
std::string RestoreList(int list, const std::string& listName, const std::string& file, const FrontEnd& frontEnd);
// The same in two steps: the backup read and checked whole, before the lock is asked for (a
// file that is no backup of the list is refused at once, however large or deep), and then
// put back under the lock. `dropped` receives each entry of the list as it was that the backup
// does not hold ("entry 3 (\"Name\")").
ListBackup ReadBackupForRestore(const std::string& file, const std::string& listName);
std::string RestoreList(int list, const std::string& listName, const std::string& file, const ListBackup& backup,
                        const FrontEnd& frontEnd, std::vector<std::string>* dropped = nullptr);

// When the list key (as read under the lock) holds the mark of a stopped edit: puts the list
// back from the edit's backup, or takes the mark away when the edit had written the list
// whole, and returns what it did, one line; nullopt when there is no mark. `dropped` receives
// each entry of `key` that the list put back does not hold ("entry 3 (\"Name\")"). Throws
// FavoFailure (failed) when the backup cannot be read or the registry refuses a change;
// the mark then stays, so running it again goes on.
std::optional<std::string> FinishStoppedEdit(int list, const std::string& listName, const StoredKey& key,
                                             std::vector<std::string>* dropped = nullptr);
