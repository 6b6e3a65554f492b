// A program that writes a list without taking the write lock breaks the rules, but an edit
// can still see it cheaply: it reads the list key again just before its first change and
// just after its last, and compares with what it read and what it wrote. Either the edit is
// refused before it changes anything, or it says what it finds in place of what it wrote;
// it never reports a clean success over a change it lost.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "entry.h"
#include "list_registry.h"

// What changed between two reads of a list key, one phrase each: "entry 4 was added",
// "entry 2 was changed", "entry 3 was deleted", "the list key's values were changed".
std::vector<std::string> ListKeyChanges(const std::optional<StoredKey>& was, const std::optional<StoredKey>& now);

// Just before the first change of `who` ("favo set"): throws FavoFailure (failed), naming
// what changed, unless the list key reads as `read` did.
void RequireListAsRead(int list, const std::string& listName, const std::string& who,
                       const std::optional<StoredKey>& read);

// Just after the last change: throws FavoFailure (failed) saying what the list holds in place
// of `written` (the entries as given to the library, read back through its code pages), and
// where `backup` keeps the list as the edit found it.
void RequireListAsWritten(int list, const std::string& listName, const std::string& who,
                          const std::vector<FavoEntry>& written, const std::string& backup);
