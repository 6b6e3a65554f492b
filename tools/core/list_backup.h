// The file favo repair saves before it changes a list key, and reads back to restore it:
// every value and subkey of the key, names as UTF-8 texts and data as the registry's bytes
// in hexadecimal ("data"), or, for a string value whose bytes are a text and its NUL, as that
// text ("text"), so that restoring gives back the very same key.
#pragma once
#include <string>

#include "list_registry.h"

struct ListBackup {
    std::string list;  // "main" or "other"
    StoredKey key;
};

// Throws FavoFailure when a name has no exact UTF-8 form (a lone UTF-16 surrogate), as it
// could not be restored.
std::string ListBackupToJson(const ListBackup& backup);

// Throws FavoFailure (usage) naming the file and what is wrong with it, also a key or value
// that restoring could not write as the backup holds it: a key name that is empty, holds a
// backslash (it would name another key) or a NUL, or is too long, and a name held twice.
ListBackup ListBackupFromJson(const std::string& utf8, const std::string& fileName);
