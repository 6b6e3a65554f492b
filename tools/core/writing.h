// Steps that every writing edit shares: taking the lock (waiting for it on request), the
// code-page warnings, and appending entries with the reason for a refusal. Each refuses with
// an EditRefused (edit_refusal.h).
#pragma once
#include <string>
#include <vector>

#include "entry.h"
#include "favorites.h"
#include "front_end.h"
#include "list_ref.h"

// Takes the write lock through the library; the lock leaves the holder note for the front end
// (favorites.h). While another program holds it, tries again until waitSeconds have passed,
// telling the front end that it waits; refuses (lockHeld) when the lock is still held then
// (at once for 0 seconds).
void TakeWriteLock(WriteLock& lock, long waitSeconds, const FrontEnd& frontEnd);

// Hands the front end a warning for each text of the entry that will not read back as
// given; `number` and `from` name the entry as TextWarning says (0: the new entry).
void WarnAboutEntry(const FavoEntry& entry, long number, const std::string& from, const FrontEnd& frontEnd);

// Appends the entries in order and returns the last one's number; refuses (addRefused) saying
// which one failed and why: full (the library's limit), keyInTheWay (the key the library would
// add is there already), failed (the library refused it).
long AppendEntries(const ListRef& list, const std::vector<FavoEntry>& entries);

// Refuses (full), before anything is written, entries that would take the list past its limit.
void RequireRoom(long kept, long added, const ListRef& list);
