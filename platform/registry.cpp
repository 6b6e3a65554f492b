// The library's registry reads; its writes are in registry_write.cpp.
#include "platform/registry.h"

RegKey OpenKeyForRead(HKEY parent, const char* path) noexcept
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(parent, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return RegKey();
    return RegKey(key);
}

bool QuerySubKeyCount(HKEY key, DWORD* count) noexcept
{
    return RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, count, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool QueryValueSize(HKEY key, const char* name, DWORD* size) noexcept
{
    // The type is received but not checked, so a value of any registry type passes. With no data
    // buffer the call still succeeds and reports just the byte count.
    DWORD type = 0;
    *size = 0;
    return RegQueryValueExA(key, name, nullptr, &type, nullptr, size) == ERROR_SUCCESS;
}

bool QueryValueData(HKEY key, const char* name, BYTE* buffer, DWORD* size) noexcept
{
    DWORD type = 0;
    // If the value has grown since QueryValueSize, the call fails with ERROR_MORE_DATA and
    // ReadValueToSlot leaves its slot null.
    return RegQueryValueExA(key, name, nullptr, &type, buffer, size) == ERROR_SUCCESS;
}
