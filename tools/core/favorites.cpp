#include "favorites.h"

#include <algorithm>
#include <new>
#include <string>

#include "change_count.h"
#include "holder_note.h"
#include "platform/registry.h"
#include "quentil_library.h"
#include "utf8.h"

namespace {
// Walked by the same index as kEntryFields, so both must keep the same order, or texts would land
// in the wrong slots.
VARIANT FavoRecord::*const kSlots[] = {&FavoRecord::Name, &FavoRecord::CabiPath, &FavoRecord::Path,
                                       &FavoRecord::URL, &FavoRecord::TAG};

// A record whose text slots are freed when it goes away.
struct RecordHolder {
    FavoRecord record = {};
    RecordHolder()
    {
        record.Number.vt = VT_I4;
        for (auto slot : kSlots) (record.*slot).vt = VT_NULL;
    }
    ~RecordHolder()
    {
        // A slot holds a BSTR only once the library was loaded to make it.
        for (auto slot : kSlots)
            if ((record.*slot).vt == VT_BSTR) Quentil().variantClear(&(record.*slot));
    }
    RecordHolder(const RecordHolder&) = delete;
    RecordHolder& operator=(const RecordHolder&) = delete;
};

BSTR NewBstrFromUtf8(std::string_view text)
{
    std::wstring wide = WideFromUtf8(text);
    BSTR bstr = Quentil().sysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    if (!bstr) throw std::bad_alloc();
    return bstr;
}

// The library's list key paths, for its 8-bit registry calls.
const char* AnsiListKeyPath(int list)
{
    return list == FAVO_LIST_MAIN ? "Software\\Halvoreth\\FavoritesData\\MORVANE"
                                  : "Software\\Halvoreth\\FavoritesData\\OTHER";
}

// A value read as the library reads it: through the 8-bit call, its data up to the first NUL
// (or its end) taken as text of the system's ANSI code page; nullopt, as a null slot, when it
// is missing or cannot be read.
std::optional<std::string> ValueAsLibraryReadsIt(HKEY entry, const char* name)
{
    DWORD size = 0;
    if (!QueryValueSize(entry, name, &size)) return std::nullopt;
    std::string data(size ? size : 1, '\0');
    if (!QueryValueData(entry, name, reinterpret_cast<BYTE*>(data.data()), &size)) return std::nullopt;
    data.resize(std::min<size_t>(size, data.size()));
    data.resize(std::min(data.size(), data.find('\0')));
    if (data.empty()) return std::string();
    int length = MultiByteToWideChar(CP_ACP, 0, data.data(), static_cast<int>(data.size()), nullptr, 0);
    if (length <= 0) return std::string();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, data.data(), static_cast<int>(data.size()), wide.data(), length);
    return Utf8FromWide(wide);
}
}  // namespace

long CountEntries(int list)
{
    RegKey key = OpenKeyForRead(HKEY_CURRENT_USER, AnsiListKeyPath(list));
    DWORD count = 0;
    if (!key || !QuerySubKeyCount(key.get(), &count)) return 0;
    return static_cast<long>(count);
}

std::optional<FavoEntry> ReadEntry(int list, long number)
{
    if (number < 0 || number > FAVO_MAX_ENTRIES) return std::nullopt;
    RegKey listKey = OpenKeyForRead(HKEY_CURRENT_USER, AnsiListKeyPath(list));
    if (!listKey) return std::nullopt;
    RegKey entryKey = OpenKeyForRead(listKey.get(), std::to_string(number).c_str());
    if (!entryKey) return std::nullopt;
    FavoEntry entry;
    entry.number = number;
    for (const EntryField& field : kEntryFields)
        entry.*field.text = ValueAsLibraryReadsIt(entryKey.get(), field.valueName);
    return entry;
}

ListRead ReadList(int list)
{
    ListRead read;
    long count = CountEntries(list);
    for (long number = 1; number <= count; ++number) {
        if (auto entry = ReadEntry(list, number))
            read.entries.push_back(std::move(*entry));
        else
            read.unreadable.push_back(number);
    }
    return read;
}

AddOutcome AddEntry(int list, const FavoEntry& entry)
{
    RecordHolder holder;
    for (size_t i = 0; i < kEntryFields.size(); ++i) {
        const auto& text = entry.*kEntryFields[i].text;
        if (!text) continue;
        VARIANT& slot = holder.record.*kSlots[i];
        slot.bstrVal = NewBstrFromUtf8(*text);
        slot.vt = VT_BSTR;
    }
    BeforeChange();
    LONG added = Quentil().addFavoData(list, &holder.record);
    CountChange();
    long number = holder.record.Number.lVal;
    if (added) return {AddResult::added, number};
    return {number > FAVO_MAX_ENTRIES ? AddResult::listFull : AddResult::refused, number};
}

bool ClearList(int list)
{
    BeforeChange();
    Quentil().removeAllFavoData(list);  // 0 for an empty list too: the count afterwards tells
    CountChange();
    return CountEntries(list) == 0;
}

bool WriteLock::Take()
{
    if (!taken_) taken_ = Quentil().lockFavoData() == 1;
    return taken_;
}

bool WriteLock::Take(const std::string& program, const std::string& command)
{
    if (!Take()) return false;
    if (!noted_) LeaveHolderNote(program, command);
    noted_ = true;
    return true;
}

WriteLock::~WriteLock()
{
    if (noted_) ClearHolderNote();
    if (taken_) Quentil().unLockFavoData();
}
