/*
 * Counts, reads, appends to and clears a list kept as a registry key under HKEY_CURRENT_USER, by
 * direct registry calls. Each entry is a subkey named by its decimal number, starting at 1, with
 * its texts as string values. No handle outlives a call: the list is opened anew and closed each
 * time. Appending and clearing both derive entry numbers from the subkey count, so they rely on
 * the numbers running without gaps.
 */
#include "raw_registry.h"

#include <cstdio>

namespace {
struct TextValue {
    VARIANT FavoRecord::*slot;
    const char* name;
};
constexpr TextValue kTextValues[] = {
    {&FavoRecord::Name, "Name"}, {&FavoRecord::CabiPath, "CabiPath"},
    {&FavoRecord::Path, "Path"}, {&FavoRecord::URL, "URL"},
    {&FavoRecord::TAG, "TAG"},
};

// Values this benchmark writes are short; longer ones take a heap buffer.
constexpr DWORD kStackBuffer = 1024;

// The slot is overwritten without being freed, so it must own nothing on entry; the caller frees
// the BSTR it may hold afterwards.
void ReadValue(HKEY entry, VARIANT* slot, const char* name)
{
    slot->vt = VT_NULL;
    DWORD type = 0, size = 0;
    if (RegQueryValueExA(entry, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return;
    char stack[kStackBuffer];
    char* data = size <= kStackBuffer ? stack : static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, size));
    if (!data) return;
    if (RegQueryValueExA(entry, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) ==
        ERROR_SUCCESS) {
        // Stored data may or may not end in a zero, so both bounds count: "abc" stored with its
        // zero has size 4 and length 3.
        DWORD length = 0;
        while (length < size && data[length]) ++length;
        // MultiByteToWideChar fails on a length of 0, so an empty text skips it and still becomes
        // an empty BSTR, not VT_NULL.
        int wide = length ? MultiByteToWideChar(CP_ACP, 0, data, static_cast<int>(length), nullptr, 0) : 0;
        BSTR text = SysAllocStringLen(nullptr, static_cast<UINT>(wide));
        if (wide) MultiByteToWideChar(CP_ACP, 0, data, static_cast<int>(length), text, wide);
        slot->vt = VT_BSTR;
        slot->bstrVal = text;
    }
    if (data != stack) HeapFree(GetProcessHeap(), 0, data);
}

bool WriteValue(HKEY entry, const VARIANT& slot, const char* name)
{
    if (slot.vt != VT_BSTR) return false;
    char ansi[kStackBuffer];
    // With -1 the terminating zero is converted and counted too, as REG_SZ data needs; a text that
    // overflows the buffer yields 0 and fails the write.
    int size = WideCharToMultiByte(CP_THREAD_ACP, 0, slot.bstrVal ? slot.bstrVal : L"", -1, ansi,
                                   sizeof ansi, nullptr, nullptr);
    return size > 0 && RegSetValueExA(entry, name, 0, REG_SZ, reinterpret_cast<BYTE*>(ansi),
                                      static_cast<DWORD>(size)) == ERROR_SUCCESS;
}

struct EntryName {
    char text[12];
};
EntryName NameOf(LONG number)
{
    EntryName name;
    snprintf(name.text, sizeof name.text, "%ld", number);
    return name;
}
}  // namespace

LONG RawCount(const char* listPath)
{
    HKEY list = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, listPath, 0, KEY_READ, &list) != ERROR_SUCCESS) return 0;
    DWORD count = 0;
    LONG rc = RegQueryInfoKeyA(list, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(list);
    return rc == ERROR_SUCCESS ? static_cast<LONG>(count) : 0;
}

LONG RawRead(const char* listPath, FavoRecord* record)
{
    HKEY list = nullptr, entry = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, listPath, 0, KEY_READ, &list) != ERROR_SUCCESS) return 0;
    LONG result = 0;
    if (RegOpenKeyExA(list, NameOf(record->Number.lVal).text, 0, KEY_READ, &entry) == ERROR_SUCCESS) {
        for (const TextValue& value : kTextValues) ReadValue(entry, &(record->*value.slot), value.name);
        RegCloseKey(entry);
        result = 1;
    }
    RegCloseKey(list);
    return result;
}

LONG RawAdd(const char* listPath, FavoRecord* record)
{
    // With 3 entries the new one gets number 4, which the caller also finds in the record.
    record->Number.lVal = RawCount(listPath) + 1;
    HKEY list = nullptr, entry = nullptr;
    char emptyClass[] = "";
    if (RegCreateKeyExA(HKEY_CURRENT_USER, listPath, 0, emptyClass, REG_OPTION_NON_VOLATILE,
                        KEY_WRITE, nullptr, &list, nullptr) != ERROR_SUCCESS)
        return 0;
    LONG result = 0;
    if (RegCreateKeyExA(list, NameOf(record->Number.lVal).text, 0, emptyClass,
                        REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &entry, nullptr) == ERROR_SUCCESS) {
        result = 1;
        for (const TextValue& value : kTextValues) {
            const VARIANT& slot = record->*value.slot;
            // A null text is simply not stored and reads back as VT_NULL, but a null Name reaches
            // WriteValue and fails the add.
            if (value.slot != &FavoRecord::Name && slot.vt == VT_NULL) continue;
            if (!WriteValue(entry, slot, value.name)) {
                result = 0;
                break;
            }
        }
        RegCloseKey(entry);
    }
    RegCloseKey(list);
    return result;
}

LONG RawClear(const char* listPath)
{
    LONG count = RawCount(listPath);
    // An empty or absent list gives 0; a failed deletion also gives 0, yet the loop still tries
    // the remaining entries.
    LONG result = count > 0 ? 1 : 0;
    for (LONG number = count; number >= 1; --number) {  // highest first, as the library does
        HKEY list = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, listPath, 0, KEY_READ, &list) != ERROR_SUCCESS) {
            result = 0;
            continue;
        }
        if (RegDeleteKeyA(list, NameOf(number).text) != ERROR_SUCCESS) result = 0;
        RegCloseKey(list);
    }
    return result;
}
