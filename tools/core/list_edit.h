// The steps of an edit that replaces what a list holds, made so that a kill at any point
// loses nothing and a writer that ignores the lock is never overwritten without a word. The
// edit call (list_transaction.h) runs them under the write lock; undo (edit_history.h) and
// repair use them too.
//
// The library only appends and clears, so every edit of the middle of a list (set, move,
// remove) and every replacement (clear, an import or copy that replaces the list) deletes the
// entries from the first one that changes to the last and appends the new ones. An edit:
//   1. refuses, before any change, a list that holds what the library's calls cannot give
//      back (ReadListForEdit): the list is read once, whole, here;
//   2. saves the list key whole in a backup (list_backup.h) and tells the front end where;
//   3. looks at the list key (one query) and refuses, changing nothing, when a program that
//      does not take the lock added or deleted an entry meanwhile; marks the list key with
//      the command and the backup (command_mark.h);
//   4. deletes the entries from the last down, each one just after a look (one query) shows it
//      as the edit read it; an entry another program changed stops the edit, which puts back
//      what it deleted and keeps that program's change;
//   5. appends the new entries through the library; an entry key that another program made in
//      the meantime stops it there, the list left marked and that program's text named;
//   6. marks the list written, takes the mark away, and reads the list back once, whole:
//      what differs from what it wrote is said, with the backup that holds the list as it was.
// An edit stopped on the way leaves its mark: check reports it, and FinishStoppedEdit puts
// the list back from the backup, or, once it was written whole, only takes the mark away.
// Every refusal is an EditRefused (edit_refusal.h); the registry's own failures are CoreFailure.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "entry.h"
#include "front_end.h"
#include "list_backup.h"
#include "list_ref.h"
#include "list_registry.h"

// A list as an edit finds it: its key as the registry keeps it (nullopt: there is no key
// yet) and its entries 1..count as the library reads them.
struct ListForEdit {
    std::optional<StoredKey> key;
    std::vector<FavoEntry> entries;
};

// A list as an edit left it, read back once it was written.
struct WrittenList {
    std::string backup;  // the list as the edit found it
    std::optional<StoredKey> key;
    std::vector<FavoEntry> entries;
    std::vector<std::string> dropped = {};  // a restore: the entries of the list as it was that it drops
};

// `command` names the edit in the mark (after the front end's program name) and in the
// backup's file name (its first word): "set", "import --replace".

// Reads the list. Refuses (needsRepair) a list that holds what keeps every edit from it (a gap,
// entries beyond the count or past 99, keys beside the entries, a mark of a stopped command or
// repair: carried_entries.h, BlocksEveryEdit). What concerns one entry passes (an entry
// without a Name, a text that the code pages would not give back as stored, a value of another
// type or beside the five, a key inside an entry): the edit refuses it only if it would write
// that entry again and lose it (WriteList: noName, textNotStorable, entryNotWritable).
// `writesBack` is kept for callers that say whether the edit writes the list's own entries.
ListForEdit ReadListForEdit(const ListRef& list, const std::string& command, bool writesBack);
// The same checks of a key already read: under the lock, or before it while nothing has changed
// since (edit_read_ahead.h).
ListForEdit ListForEditOf(const ListRef& list, const std::string& command, std::optional<StoredKey> key);

// The entries 1..count of a list key numbered without a gap, as the library's GetFavoData reads
// them: each text through the ANSI code page, a value of another type as its bytes up to the
// first NUL taken as text of that code page.
std::vector<FavoEntry> EntriesAsLibraryReadsThem(const StoredKey& list);

// Refuses (noName) the first entry without a Name text: the library would refuse to add it.
void RequireNames(const std::vector<FavoEntry>& entries, const ListRef& list);

// For an edit that only appends (add, import, copy): refuses (stoppedEditMark), before any
// change, while the list holds the mark of an edit that was stopped (the list may be half
// written, and repair puts it back from the stopped edit's backup, which would drop what was
// appended).
void RequireNoStoppedEdit(const ListRef& list, const std::string& command);

// For copy, whose entries are read through the library and written again: refuses
// (textNotStorable), before any change, each entry and field of the list key `key` that the code
// pages would not give back as stored.
void RequireTextsKept(const std::optional<StoredKey>& key, const ListRef& list, const std::string& command);

// Writes `after` in place of the list `before` in the steps above, warning the front end of
// texts that will not read back as given when `warn`. An entry the library cannot write that
// only moves is carried over as stored; `rewritten` is the row whose entry the edit gave other
// texts in place (carried_entries.h). When the library or the registry fails halfway, the list
// is put back from the backup before the refusal (failed) is thrown.
WrittenList WriteList(const ListRef& list, const std::string& command, const ListForEdit& before,
                      const std::vector<FavoEntry>& after, const FrontEnd& frontEnd, bool warn = true,
                      int rewritten = -1);

// Makes the list key hold exactly what the backup `file` holds, as an edit of its own named
// `command` ("repair --restore", "undo"): the key as it is now is saved first, and the restore
// is marked until it has finished. Refuses, before any change, a file that is not a whole,
// valid backup of this list.
WrittenList RestoreListFrom(const ListRef& list, const std::string& file, const FrontEnd& frontEnd,
                            const std::string& command);
// The same in two steps: the backup read and checked whole, before the lock is asked for (a
// file that is no backup of the list is refused at once, however large or deep: badInput, or
// a CoreFailure of the file), and then put back under the lock; `now` is the list key as the
// caller has just read it under the lock, when it has.
ListBackup ReadBackupForRestore(const ListRef& list, const std::string& file);
WrittenList RestoreListFrom(const ListRef& list, const std::string& file, const ListBackup& backup,
                            const FrontEnd& frontEnd, const std::string& command);
WrittenList RestoreListFrom(const ListRef& list, const std::string& file, const ListBackup& backup,
                            const FrontEnd& frontEnd, const std::string& command, const std::optional<StoredKey>& now);

// When the list key (as read under the lock) holds the mark of a stopped edit: puts the list
// back from the edit's backup, or takes the mark away when the edit had written the list
// whole, and returns what it did, one line; nullopt when there is no mark. `dropped` receives
// each entry of `key` that the list put back does not hold ("entry 3 (\"Name\")"). Refuses
// (backupUnusable) when the backup cannot be read, and throws CoreFailure (failed) when the
// registry refuses a change; the mark then stays, so running it again goes on.
std::optional<std::string> FinishStoppedEdit(int list, const std::string& listName, const StoredKey& key,
                                             std::vector<std::string>* dropped = nullptr);
