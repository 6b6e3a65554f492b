// The file favo repair saves before it changes a list key, and reads back to restore it:
// every value and subkey of the key, names as UTF-8 texts and data as the registry's bytes
// in hexadecimal ("data"), or, for a string value whose bytes are a text and its NUL, as that
// text ("text"), so that restoring gives back the very same key.
//
// A backup is bounded as a list is: its keys go at most kDeepestBackupKey levels below the list
// key (Windows keeps keys at most 512 levels deep), it holds at most kMostBackupKeys keys and
// kMostBackupValues values (a list holds 99 entries of five texts; the rest is room for what
// other programs leave in a list key), and its file at most kLargestBackupBytes. A list beyond
// them is not backed up, so no edit changes it, and a file beyond them is refused before it is
// parsed past the bound, so a crafted file costs no more than one at the bound.
#pragma once
#include <string>

#include "list_registry.h"

// Windows keeps keys at most 512 levels deep, counted from HKEY_USERS: the user's hive
// (HKEY_CURRENT_USER) is one level, Software\Halvoreth\FavoritesData\MORVANE four more.
inline constexpr size_t kDeepestBackupKey = 512 - 5;
inline constexpr size_t kMostBackupKeys = 1000;
inline constexpr size_t kMostBackupValues = 10000;
inline constexpr unsigned long long kLargestBackupBytes = 64ull << 20;

struct ListBackup {
    std::string list;  // "main" or "other"
    StoredKey key;
};

// Throws CoreFailure (badInput) when a name has no exact UTF-8 form (a lone UTF-16 surrogate), as
// it could not be restored, and when the key or its backup passes a bound above.
std::string ListBackupToJson(const ListBackup& backup);

// Throws CoreFailure (badInput) naming the file and what is wrong with it, also a key or value
// that restoring could not write as the backup holds it: a key name that is empty, holds a
// backslash (it would name another key) or a NUL, or is too long, and a name held twice; and a
// backup past a bound above, found without parsing further than the bound (the parse recurses
// nowhere, so no nesting the file holds can exhaust the stack).
ListBackup ListBackupFromJson(const std::string& utf8, const std::string& fileName);
