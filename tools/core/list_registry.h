// favo's only direct access to the registry, for check and repair: a list key read whole,
// and the single changes that repair and restore make to it.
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

struct StoredValue {
    std::wstring name;
    DWORD type = REG_NONE;
    std::string data;  // the bytes as the registry keeps them
};

struct StoredKey {
    std::wstring name;  // the key's own name below its parent ("" for a list key)
    std::vector<StoredValue> values;
    std::vector<StoredKey> subkeys;
};

// The list's name in messages and files ("main" or "other"), its key's path below
// HKEY_CURRENT_USER, and that path as messages show it.
std::string ListName(int list);
std::wstring ListKeyPath(int list);
std::string ListKeyDisplayPath(int list);

// The whole key and everything below it; nullopt when it does not exist. Throws
// FavoFailure when a key or value cannot be read.
std::optional<StoredKey> ReadStoredKey(const std::wstring& path);

// One change each (paths below HKEY_CURRENT_USER); each throws FavoFailure naming what
// failed. Each is counted as a change (change_count.h).
void CreateStoredKey(const std::wstring& path);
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

// The key's value of that name (as the registry compares names); nullptr when it has none.
const StoredValue* FindStoredValue(const StoredKey& key, const std::wstring& name);
