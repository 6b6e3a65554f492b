#include "favorites.h"

#include "Quentil.h"
#include "change_count.h"
#include "holder_note.h"
#include "utf8.h"

namespace {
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
        for (auto slot : kSlots) VariantClear(&(record.*slot));
    }
    RecordHolder(const RecordHolder&) = delete;
    RecordHolder& operator=(const RecordHolder&) = delete;
};
}  // namespace

long CountEntries(int list)
{
    return GetFavoCount(list);
}

std::optional<FavoEntry> ReadEntry(int list, long number)
{
    RecordHolder holder;
    holder.record.Number.lVal = number;
    if (!GetFavoData(list, &holder.record)) return std::nullopt;
    FavoEntry entry;
    entry.number = number;
    for (size_t i = 0; i < kEntryFields.size(); ++i) {
        const VARIANT& slot = holder.record.*kSlots[i];
        if (slot.vt == VT_BSTR) entry.*kEntryFields[i].text = Utf8FromBstr(slot.bstrVal);
    }
    return entry;
}

ListRead ReadList(int list)
{
    ListRead read;
    long count = GetFavoCount(list);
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
    LONG added = AddFavoData(list, &holder.record);
    CountChange();
    long number = holder.record.Number.lVal;
    if (added) return {AddResult::added, number};
    return {number > FAVO_MAX_ENTRIES ? AddResult::listFull : AddResult::refused, number};
}

bool ClearList(int list)
{
    BeforeChange();
    RemoveAllFavoData(list);  // 0 for an empty list too: the count afterwards tells
    CountChange();
    return GetFavoCount(list) == 0;
}

bool WriteLock::Take()
{
    if (!taken_) taken_ = LockFavoData() == 1;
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
    if (taken_) UnLockFavoData();
}
