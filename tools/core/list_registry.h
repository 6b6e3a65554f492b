// The tools' own access to the registry beside the library: a list key read whole (for check,
// repair, backups, an edit and a front end's look at what changed), and the single changes that
// edits, repair and restore make to it.
//
// Names and data move through the wide calls, which on NT hand over exactly what the
// registry keeps (it stores names and REG_SZ data as UTF-16): nothing is decoded or
// encoded on the way, so a text that another program wrote in its own code page, and even
// one that the ANSI code page cannot show, is copied unchanged. The 8-bit calls would
// convert through the ANSI code page and lose what it lacks.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// The registry's limits on names, in UTF-16 units.
inline constexpr size_t kLongestKeyName = 255, kLongestValueName = 16383;

struct StoredValue {
    std::wstring name;
    DWORD type = REG_NONE;
    std::string data;  // the bytes as the registry keeps them
};

// "REG_DWORD" and the like; "type 42" for a type without a name.
std::string RegistryTypeName(DWORD type);

// What the registry says of a key as a whole when it is read: enough to see, with one query
// and without reading its values again, that another program has changed it since. Any value
// set or deleted moves the time of its last change; the counts and sizes catch the rest.
struct KeyStamp {
    DWORD values = 0, subkeys = 0, longestName = 0, longestData = 0;
    FILETIME written = {};
};
bool SameStamp(const KeyStamp& a, const KeyStamp& b);

struct StoredKey {
    std::wstring name;  // the key's own name below its parent ("" for a list key)
    std::vector<StoredValue> values;
    std::vector<StoredKey> subkeys;
    KeyStamp stamp;     // as read; not compared by SameStoredKey
};

// The stamp of an open key; false when the registry does not answer.
bool ReadKeyStamp(HKEY key, KeyStamp& stamp);

// The list's name in messages and files ("main" or "other"), its key's path below
// HKEY_CURRENT_USER, and that path as messages show it.
std::string ListName(int list);
std::wstring ListKeyPath(int list);

std::string ListKeyDisplayPath(int list);

// Where a key of the current user's hive stands among the lists: list 1 or 2 (0: none of them),
// and below its key the key `below` ("": the list key itself), entry `entry` when it is one.
struct ListKeyPlace {
    int list = 0;
    std::wstring below;
    long entry = 0;
};
ListKeyPlace PlaceOfKey(const std::wstring& path);

// Why the library could not read entry `number` (within the count): `text` as a message
// begins, "access to entry 2 of list main is denied" (`accessDenied`), or "entry 2 of list main
// cannot be read (the list is not numbered without gaps)" when its key is missing, "... cannot
// be read: it is numbered past 99, ..." (`pastLimit`), or "... cannot be read". A front end
// adds what helps: who can mend the rights for the first, its check and repair for the others.
struct UnreadableEntry {
    std::string text;
    bool accessDenied = false;
    bool pastLimit = false;
};
UnreadableEntry WhyUnreadable(int list, long number);

// The whole key and everything below it; nullopt when it does not exist. Throws
// CoreFailure when a key or value cannot be read (a key whose access is denied is named so,
// with the fact accessDenied).
std::optional<StoredKey> ReadStoredKey(const std::wstring& path);

// The key's own values, without its subkeys (a look at the list key that costs one read);
// nullopt when it does not exist. Throws as ReadStoredKey does.
std::optional<StoredKey> ReadKeyValues(const std::wstring& path);

// One change each (paths below HKEY_CURRENT_USER); each throws CoreFailure naming what
// failed. Each is counted as a change (change_count.h).
void CreateStoredKey(const std::wstring& path);
// As CreateStoredKey, but false, changing nothing, when the key is there already.
bool CreateNewStoredKey(const std::wstring& path);
void WriteStoredValue(const std::wstring& keyPath, const StoredValue& value);
void DeleteStoredValue(const std::wstring& keyPath, const std::wstring& name);
// Deletes the key's subkeys depth first, one at a time, and the key itself last.
void DeleteStoredTree(const std::wstring& path);

// Writes the key below path: the key, its values, then each subkey in turn, skipping the
// value named `skipValue` of the top key.
void WriteStoredTree(const std::wstring& path, const StoredKey& key, const std::wstring& skipValue = {});

// Makes the key at path hold exactly what `wanted` holds: values and subkeys it lacks are
// written, those `wanted` does not have are deleted.
void MakeStoredKeyLike(const std::wstring& path, const StoredKey& wanted);

// Equal values (names as the registry compares them, types and bytes) and subkeys of equal
// names and contents, all the way down; the two keys' own names are not compared.
bool SameStoredKey(const StoredKey& a, const StoredKey& b);
bool SameName(const std::wstring& a, const std::wstring& b);
// An order of names in which two that the registry takes as one (SameName) are equivalent, for
// sets and maps of names that find a name given twice in one look each.
struct NameOrder {
    bool operator()(const std::wstring& a, const std::wstring& b) const;
};

// The key's value of that name (as the registry compares names); nullptr when it has none.
const StoredValue* FindStoredValue(const StoredKey& key, const std::wstring& name);
