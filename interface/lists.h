// Selecting a list by its type, and counting its entries.
#pragma once
#include <windows.h>

// Key path of list 1 or 2 below HKEY_CURRENT_USER; the empty path for any other type.
const char* ListKeyPath(LONG listType) noexcept;
// True for the two list types that name a list.
bool IsKnownList(LONG listType) noexcept;
// Number of immediate subkeys of root\path, whatever their names; 0 when the key cannot
// be opened or queried.
LONG CountSubKeys(HKEY root, const char* path) noexcept;
