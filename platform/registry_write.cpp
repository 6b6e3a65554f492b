// The library's registry writes, apart from its reads (registry.cpp), which the tools' core
// compiles too: a program that only reads then imports none of the write calls.
#include "platform/registry.h"

namespace {
RegKey CreateKey(HKEY parent, const char* path, DWORD* disposition) noexcept
{
    HKEY key = nullptr;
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
    if (disposition != REG_CREATED_NEW_KEY) return RegKey();
    return key;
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
