#include "store/entries.h"

#include "lock/favo_lock.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "store/value_conversion.h"

namespace {
struct TextValue {
    VARIANT FavoRecord::*slot;
    const char* name;
    bool alwaysWritten;  // else skipped when the slot is VT_NULL
};

// The five texts in the order they are written and read.
constexpr TextValue kTextValues[] = {
    {&FavoRecord::Name, "Name", true},     {&FavoRecord::CabiPath, "CabiPath", false},
    {&FavoRecord::Path, "Path", false},    {&FavoRecord::URL, "URL", false},
    {&FavoRecord::TAG, "TAG", false},
};

bool IsEntryNumber(LONG number) noexcept
{
    return number >= 0 && number <= FAVO_MAX_ENTRIES;
}

// Entry keys are named by their number as "%d" prints it. Clearing also names numbers
// above 99 when foreign subkeys raise the count, so the whole range is handled.
struct EntryName {
    char text[12];
};

EntryName EntryKeyName(LONG number) noexcept
{
    EntryName name = {};
    char digits[10];
    int count = 0;
    unsigned long magnitude = number < 0 ? 0ul - static_cast<unsigned long>(number)
                                         : static_cast<unsigned long>(number);
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    char* out = name.text;
    if (number < 0) *out++ = '-';
    while (count) *out++ = digits[--count];
    return name;
}
}  // namespace

LONG AddFavoEntry(HKEY root, const char* path, const FavoRecord* record) noexcept
{
    LONG number = record->Number.lVal;
    if (!IsEntryNumber(number) || !IsFavoLockHeld()) return 0;
    RegKey list = CreateKeyForWrite(root, path);
    if (!list) return 0;
    // A key already at count + 1 belongs to somebody: after a foreign deletion left a gap, it
    // is the entry that now sits beyond the count. It is never written into.
    RegKey entry = CreateNewKeyForWrite(list.get(), EntryKeyName(number).text);
    if (!entry) return 0;
    for (const TextValue& value : kTextValues) {
        const VARIANT& slot = record->*value.slot;
        if (!value.alwaysWritten && slot.vt == VT_NULL) continue;
        if (!WriteSlotToValue(entry.get(), &slot, value.name)) return 0;
    }
    return 1;
}

LONG ReadFavoEntry(HKEY root, const char* path, FavoRecord* record) noexcept
{
    LONG number = record->Number.lVal;
    if (!IsEntryNumber(number)) return 0;
    RegKey list = OpenKeyForRead(root, path);
    if (!list) return 0;
    RegKey entry = OpenKeyForRead(list.get(), EntryKeyName(number).text);
    if (!entry) return 0;
    // A value that cannot be read comes back null, like a missing one. Running out of memory
    // is a failure: the texts this call stored are freed again and every slot is left null,
    // so a caller that frees nothing after a 0 leaks nothing.
    bool outOfMemory = false;
    for (const TextValue& value : kTextValues)
        if (!ReadValueToSlot(entry.get(), &(record->*value.slot), value.name)) outOfMemory = true;
    if (!outOfMemory) return 1;
    // Every slot was set null before it was filled, so only texts of this call are freed.
    for (const TextValue& value : kTextValues) FreeSlotText(&(record->*value.slot));
    return 0;
}

LONG DeleteFavoEntry(HKEY root, const char* path, LONG number) noexcept
{
    if (!IsFavoLockHeld()) return 0;
    RegKey list = OpenKeyForRead(root, path);
    if (!list) return 0;
    return DeleteSubKey(list.get(), EntryKeyName(number).text) ? 1 : 0;
}
