// A program that writes a list without taking the write lock breaks the rules, but an edit
// can still see it cheaply (list_edit.h): it looks at each entry just before it deletes it,
// and reads the list back once it has written it. These say, in the core's phrases, what such
// a program changed.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "entry.h"
#include "list_findings.h"
#include "list_registry.h"

// What changed between two reads of a list key, one phrase each: "entry 4 was added",
// "entry 2 was changed", "entry 3 was deleted", "the list key's values were changed".
std::vector<std::string> ListKeyChanges(const std::optional<StoredKey>& was, const std::optional<StoredKey>& now);

// How the list key read back just after the last change differs from `written` (the entries
// as given to the library, to be read back through its code pages), one phrase each naming
// `who` ("favo set"): "entry 2 reads "Raw" where favo set wrote "B"", "the list holds 4
// entries where favo set wrote 3", or what check finds beyond the findings `expected` (those of
// entries the edit carried over as stored); empty when it holds what was written.
std::vector<std::string> DifferencesFromWritten(const std::optional<StoredKey>& key,
                                                const std::vector<FavoEntry>& written, const std::string& who,
                                                const std::vector<Finding>& expected = {});
