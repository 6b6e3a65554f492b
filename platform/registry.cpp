/*
 * Wraps the 8-bit registry calls so that a failure becomes an empty RegKey or false, and the error
 * code is dropped. Both creating functions go through CreateKey and differ in whether they accept
 * a key that already existed.
 */
#include "platform/registry.h"

RegKey OpenKeyForRead(HKEY parent, const char* path) noexcept
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(parent, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return RegKey();
    return RegKey(key);
}

namespace {
RegKey CreateKey(HKEY parent, const char* path, DWORD* disposition) noexcept
{
    HKEY key = nullptr;
    // The class parameter is a non-const pointer, so a string literal cannot be passed directly.
    char emptyClass[] = "";
    if (RegCreateKeyExA(parent, path, 0, emptyClass, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                        nullptr, &key, disposition) != ERROR_SUCCESS)
        return RegKey();
    return RegKey(key);
}
}  // namespace

RegKey CreateKeyForWrite(HKEY parent, const char* path) noexcept
{
    DWORD disposition = 0;
    return CreateKey(parent, path, &disposition);
}

RegKey CreateNewKeyForWrite(HKEY parent, const char* path) noexcept
{
    DWORD disposition = 0;
    RegKey key = CreateKey(parent, path, &disposition);
    // The disposition stays 0 when the call fails, so failure and an existing key both leave here;
    // the destructor of key closes any handle that was opened.
    if (disposition != REG_CREATED_NEW_KEY) return RegKey();
    return key;
}

bool QuerySubKeyCount(HKEY key, DWORD* count) noexcept
{
    return RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, count, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool QueryValueSize(HKEY key, const char* name, DWORD* size) noexcept
{
    DWORD type = 0;
    *size = 0;
    return RegQueryValueExA(key, name, nullptr, &type, nullptr, size) == ERROR_SUCCESS;
}

bool QueryValueData(HKEY key, const char* name, BYTE* buffer, DWORD* size) noexcept
{
    DWORD type = 0;
    // A buffer that is too small gives false. The type is not passed on, so data of a non-string
    // value is returned as well.
    return RegQueryValueExA(key, name, nullptr, &type, buffer, size) == ERROR_SUCCESS;
}

bool SetStringValue(HKEY key, const char* name, const char* data, DWORD size) noexcept
{
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data), size) ==
           ERROR_SUCCESS;
}

bool DeleteSubKey(HKEY parent, const char* name) noexcept
{
    return RegDeleteKeyA(parent, name) == ERROR_SUCCESS;
}
