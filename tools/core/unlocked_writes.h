// A program that writes a list without taking the write lock breaks the rules, but an edit
// can still see it cheaply (list_edit.h): it looks at each entry just before it deletes it,
// and reads the list back once it has written it. These say, as facts for the front ends to
// word, what such a program changed.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "entry.h"
#include "list_findings.h"
#include "list_registry.h"

// One thing such a program changed in a list key.
struct KeyChange {
    enum class Kind {
        keyDeleted,     // the list key was deleted
        valuesChanged,  // the list key's values were changed
        added,          // the key `key` below the list key was added (entry `number` when it is one)
        changed,        // ... was changed
        deleted,        // ... was deleted
        valueSet,       // a value was set in one of its entries (which one, nothing shows)
        readsOther,     // entry `number` reads `found` where the edit wrote `wrote` (nullopt: no Name)
        otherTexts,     // entry `number` holds other texts than the edit wrote
        otherCount,     // the list holds `count` entries where the edit wrote `written`
        finding,        // what check finds in the list read back: `finding`
    };
    explicit KeyChange(Kind kind = Kind::changed) : kind(kind) {}
    Kind kind;
    std::string key;    // the key's name below the list key
    long number = 0;    // the entry's number; 0 when `key` names no entry
    std::optional<std::string> found, wrote;
    long count = 0, written = 0;
    Finding finding;
};

// The change of the key `name` below the list key: an entry's, by its number, or another key's.
KeyChange SubkeyChange(KeyChange::Kind kind, const std::wstring& name);

// What changed between two reads of a list key: the list key deleted, its values changed, each
// key below it added, changed or deleted.
std::vector<KeyChange> ListKeyChanges(const std::optional<StoredKey>& was, const std::optional<StoredKey>& now);

// How the list key read back just after the last change differs from `written` (the entries
// as given to the library, to be read back through its code pages): an entry that reads other
// texts, another count, or what check finds beyond the findings `expected` (those of entries
// the edit carried over as stored); empty when it holds what was written.
std::vector<KeyChange> DifferencesFromWritten(const std::optional<StoredKey>& key,
                                              const std::vector<FavoEntry>& written,
                                              const std::vector<Finding>& expected = {});
