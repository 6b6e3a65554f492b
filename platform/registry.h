// The registry calls the library makes, 8-bit interface, behind one owner per key handle.
#pragma once
#include <windows.h>

// Owns one open registry key and closes it when it goes out of scope.
class RegKey {
public:
    RegKey() noexcept = default;
    explicit RegKey(HKEY key) noexcept : key_(key) {}
    RegKey(RegKey&& other) noexcept : key_(other.key_) { other.key_ = nullptr; }
    RegKey& operator=(RegKey&& other) noexcept
    {
        if (this != &other) {
            Close();
            key_ = other.key_;
            other.key_ = nullptr;
        }
        return *this;
    }
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    ~RegKey() { Close(); }

    HKEY get() const noexcept { return key_; }
    explicit operator bool() const noexcept { return key_ != nullptr; }

private:
    void Close() noexcept
    {
        if (key_) RegCloseKey(key_);
        key_ = nullptr;
    }
    HKEY key_ = nullptr;
};

// Opens an existing key with KEY_READ; empty when it does not exist or cannot be opened.
RegKey OpenKeyForRead(HKEY parent, const char* path) noexcept;
// Opens the key with KEY_WRITE, creating it and every missing key on the path.
RegKey CreateKeyForWrite(HKEY parent, const char* path) noexcept;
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
