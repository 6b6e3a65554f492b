// Steps that every writing command shares: taking the lock (waiting for it on request), the
// code-page warnings, and appending entries with the reason for a refusal.
#pragma once
#include <string>
#include <vector>

#include "entry.h"
#include "favorites.h"
#include "front_end.h"

// Takes the write lock through the library and leaves the holder note for the front end.
// While another program holds it, tries again until waitSeconds have passed, telling the
// front end that it waits; throws FavoFailure (lock held) when the lock is still held then
// (at once for 0 seconds).
void TakeWriteLock(WriteLock& lock, long waitSeconds, const FrontEnd& frontEnd);

// Hands the front end a warning for each text of the entry that will not read back as
// given; `where` names the entry ("entry 3 of the file", "the new entry").
void WarnAboutEntry(const FavoEntry& entry, const std::string& where, const FrontEnd& frontEnd);

// Appends the entries in order and returns the last one's number; throws FavoFailure
// saying which one failed and why (pointing to check and repair when the key the library
// would add is there already).
long AppendEntries(int list, const std::string& listName, const std::vector<FavoEntry>& entries);

// Refuses, before anything is written, entries that would take the list past its limit.
void RequireRoom(long kept, long added, const std::string& listName);
