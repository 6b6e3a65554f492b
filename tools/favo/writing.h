// Steps that every writing command shares: the lock, the code-page warnings, appending
// entries with the reason for a refusal, and holding the lock on request.
#pragma once
#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "entry.h"
#include "favorites.h"

// Throws FavoFailure (lock held) when the lock was refused.
void RequireLock(const WriteLock& lock);

// Prints one warning line per text that will not read back as given.
void WarnAboutChanges(const std::vector<FavoEntry>& entries, const std::string& what);

// Appends the entries in order and returns the last one's number; throws FavoFailure
// saying which one failed and why.
long AppendEntries(int list, const std::vector<FavoEntry>& entries);

// The --hold flag of the writing commands, and what it does once the writing is done.
void AddHoldFlag(CLI::App* command, bool& hold);
void HoldLockIfAsked(bool hold);
