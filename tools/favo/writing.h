// Steps that every writing command shares: taking the lock (waiting for it on request), the
// code-page warnings, appending entries with the reason for a refusal, and holding the lock
// on request.
#pragma once
#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "entry.h"
#include "favorites.h"

// --wait SECONDS and --hold, which every writing command takes.
struct WriteOptions {
    std::string wait = "0";
    bool hold = false;
};
void AddWriteOptions(CLI::App* command, WriteOptions& options);
// The --wait seconds, checked: throws FavoFailure (usage) for a word that is not one.
long WaitSeconds(const WriteOptions& options);

// Takes the write lock through the library. While another program holds it, tries again
// until waitSeconds have passed, saying on one line of standard error that it waits (and for
// which favo, when the holder is one that left a note); throws
// FavoFailure (lock held) when the lock is still held then (at once for 0 seconds).
void TakeWriteLock(WriteLock& lock, long waitSeconds);

// Prints a warning for each text of the entry that will not read back as given; `where`
// names the entry ("entry 3 of the file", "the new entry").
void WarnAboutEntry(const FavoEntry& entry, const std::string& where);

// Appends the entries in order and returns the last one's number; throws FavoFailure
// saying which one failed and why.
long AppendEntries(int list, const std::vector<FavoEntry>& entries);

// Refuses, before anything is written, entries that would take the list past its limit.
void RequireRoom(long kept, long added, const std::string& listName);

// What --hold does once the writing is done.
void HoldLockIfAsked(bool hold);
