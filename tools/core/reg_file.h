// A list key as a registration file, the form that Windows' reg export and Registry Editor
// write and reg import reads: UTF-16LE text with its byte order mark, the line "Windows
// Registry Editor Version 5.00", then each key as [HKEY_CURRENT_USER\...] followed by its
// values, "Name"="text" for a plain REG_SZ text, dword:0000002a, and hex:.. or hex(N):..
// (the registry's own bytes, wrapped with a backslash as those programs wrap them) for all
// else. Names and data are the registry's UTF-16 as it is, so reg import writes back the very
// same key; nothing passes through a code page on the way.
#pragma once
#include <optional>
#include <string>

#include "list_registry.h"

// A file name ending in .reg, in any case.
bool IsRegFileName(const std::string& path);
// Bytes that begin as a registration file does (UTF-16 with the header, or REGEDIT4).
bool LooksLikeRegFile(const std::string& bytes);

// The file of list `list`'s key (nullopt: there is none yet, so the file holds only the empty
// key). Throws CoreFailure (badInput) for a name the form cannot carry (one holding a line end).
std::string RegFileOfListKey(int list, const std::optional<StoredKey>& key);

// The largest registration file read: a list key at the bounds of a backup (list_backup.h),
// its bytes written out in hexadecimal UTF-16.
inline constexpr unsigned long long kLargestRegFileBytes = 192ull << 20;

struct RegFileList {
    int list = 0;   // 1 or 2: the list whose key the file holds
    StoredKey key;  // that key, as the file gives it
    long entries = 0;  // entry keys directly below it (counted to the end even past the bounds)
};

// Reads a registration file whole: throws CoreFailure (badInput) naming the file, the line and
// what is wrong (not UTF-16 with the header, a line favo cannot read, a key outside one list's
// key, a key or value given twice, a deletion, a backup's bounds passed), before anything is
// written. A file of more than 99 entry keys but otherwise sound is given back with `entries`
// counting them and `key` holding no more than the bounds.
RegFileList ListKeyFromRegFile(const std::string& bytes, const std::string& fileName);
