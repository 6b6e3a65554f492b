// The registry calls the library makes, 8-bit interface, behind one owner per key handle.
#pragma once
#include <windows.h>

#include "platform/reg_key.h"

// Opens an existing key with KEY_READ; empty when it does not exist or cannot be opened.
RegKey OpenKeyForRead(HKEY parent, const char* path) noexcept;
// Opens the key with KEY_WRITE, creating it and every missing key on the path.
RegKey CreateKeyForWrite(HKEY parent, const char* path) noexcept;
// As CreateKeyForWrite, but empty when the key was there before this call: the registry's
// own answer from the same call, so no other writer can slip in between.
RegKey CreateNewKeyForWrite(HKEY parent, const char* path) noexcept;
// Number of immediate subkeys; false when the key cannot be queried.
bool QuerySubKeyCount(HKEY key, DWORD* count) noexcept;
// Size in bytes of a value's data; false when the value does not exist.
bool QueryValueSize(HKEY key, const char* name, DWORD* size) noexcept;
// Reads a value's data into buffer; *size holds the buffer's size and receives the data's.
bool QueryValueData(HKEY key, const char* name, BYTE* buffer, DWORD* size) noexcept;
// Creates or replaces a REG_SZ value; the data carries its terminating NUL within size.
bool SetStringValue(HKEY key, const char* name, const char* data, DWORD size) noexcept;
// Deletes one immediate subkey (which itself must have none).
bool DeleteSubKey(HKEY parent, const char* name) noexcept;
