// Changing entries in the middle of a list. The library only appends and clears, so a list
// is read whole, saved to a backup file, cleared and written back changed, all under one
// hold of the lock; and the commands that delete entries keep what they deleted.
#pragma once
#include <string>
#include <vector>

#include "entry.h"
#include "front_end.h"

// Every entry 1..count of the list; throws FavoFailure (failed) when one cannot be read,
// since writing the list back would lose it.
std::vector<FavoEntry> ReadWholeListForRewrite(int list, const std::string& listName);

// Throws FavoFailure (usage) unless the entries hold one numbered `number`.
void RequireEntry(const std::vector<FavoEntry>& entries, long number, const std::string& listName);

// Throws FavoFailure (failed) naming the first entry without a Name text: the library
// would refuse to add it, so a list cannot be written back with it.
void RequireNames(const std::vector<FavoEntry>& entries, const std::string& listName);

// Replaces the list's entries (`before`, as read) by `after`, in order. Needs the write
// lock. Refuses an `after` entry without a Name before anything changes. Warns the front end
// of texts that will not read back as they are. The backup is deleted on success; on failure
// the message names it and how to restore it.
void RewriteList(int list, const std::string& listName, const std::vector<FavoEntry>& before,
                 const std::vector<FavoEntry>& after, const FrontEnd& frontEnd);
// The same, keeping the backup on success too: returns its path, for a front end that puts
// the list back as it was on request (the organizer's Undo).
std::string RewriteListKeepingBackup(int list, const std::string& listName, const std::vector<FavoEntry>& before,
                                     const std::vector<FavoEntry>& after, const FrontEnd& frontEnd);

// Saves every entry of the list in a JSON file of the temporary folder, named for `why`
// ("cleared", "replaced"), then deletes them all; returns the file's path. Needs the write
// lock. Warns the front end of entries that could not be read, which the file lacks. When entries
// remain, throws FavoFailure (failed) saying how many, `undone` (as "; nothing was
// imported"), and where the file is.
std::string BackUpAndClear(int list, const std::string& listName, const std::string& why, const std::string& undone,
                           const FrontEnd& frontEnd);
// The lines that name that file and the command that puts its entries back.
std::string BackupNote(const std::string& listName, const std::string& backup);
// The command that puts a backup back: favo import main "PATH" --replace
std::string RestoreCommand(const std::string& listName, const std::string& backup);
