// What a list key holds beside a clean list numbered 1..count, as favo check reports it and
// favo repair plans from it. Works on a key already read (list_registry.h), so it changes
// nothing and looks at nothing else.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "list_registry.h"

// One departure from a clean list.
struct Finding {
    std::string kind;     // a fixed word for scripts, e.g. "missing" or "foreign-key"
    std::string key;      // the key below the list key it concerns ("" for the list key)
    std::string value;    // the value it concerns, or ""
    std::string message;  // one line for people
};

// The number an entry key's name gives, written as "%d" writes it, from 1; nullopt for
// any other name ("x", "01", "-1", "0", " 1").
std::optional<long> EntryNumberOfName(const std::wstring& name);

// An entry key for messages: "entry 3 (\"Name\")", or "entry 3 (no Name)".
std::string EntryInWords(const StoredKey& entry);

// The entry keys of a list by number, and the other subkeys.
struct ListShape {
    long count = 0;                            // subkeys, as the library counts entries
    std::vector<const StoredKey*> entries;     // in the order of their numbers
    std::vector<const StoredKey*> foreign;     // subkeys that are not entry keys
};
ListShape ShapeOf(const StoredKey& list);

// The value that favo repair puts on an entry it is moving, holding "copying N" while it
// writes the copy at N and "copied N" once the copy is whole; a repair that was stopped
// leaves it behind, and the next repair reads it to finish the move.
inline constexpr wchar_t kRepairMarkValue[] = L"favo repair: moving to";
struct RepairMark {
    bool copied;          // false while the copy is being written
    std::wstring target;  // the number the entry is moving to
};
StoredValue RepairMarkValue(const RepairMark& mark);
// The entry's mark; nullopt when it has none that names a move.
std::optional<RepairMark> RepairMarkOf(const StoredKey& entry);

// Whether favo repair would change the list key (the mark of a stopped command, entry keys
// off 1..n, a stopped move, an entry key that holds nothing, or, when removing them, keys
// that are not entries); the other findings it only reports.
bool RepairWouldChange(const StoredKey& list, bool removeForeign);

// Every departure, the list's own first (numbers missing within 1..count), then key by key
// in the order of their numbers. A missing list key is a clean, empty list.
std::vector<Finding> FindDepartures(const std::optional<StoredKey>& list);
