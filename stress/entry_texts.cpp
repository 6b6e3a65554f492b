/*
 * Turns a stamp into one text per slot and back, so that an entry alone shows which writer made
 * it. FillRecord stores what StampText formats; JudgeEntry walks the same slots, recovers the
 * stamps through SlotText and ParseStamp, and compares them with one another and with the number
 * the entry was read at. The slot index ties both directions together: it picks the VARIANT and
 * also the name that ends its text.
 */
#include "entry_texts.h"

#include <cstdio>
#include <cwchar>

namespace {
constexpr const wchar_t* kSlotNames[kTextSlots] = {L"Name", L"CabiPath", L"Path", L"URL", L"TAG"};
}

std::wstring StampText(const EntryStamp& stamp, int slot)
{
    // Stamp {3, 17, 4} in slot 2 gives "w3 s17 n4 Path".
    wchar_t text[96];
    swprintf(text, 96, L"w%d s%d n%d %ls", stamp.writer, stamp.sequence, stamp.number,
             kSlotNames[slot]);
    return text;
}

std::optional<EntryStamp> ParseStamp(const std::wstring& text, int slot)
{
    EntryStamp stamp = {};
    wchar_t field[16] = {};
    // The width 15 leaves room for the NUL in field. The name itself is judged by the round trip
    // below, so a Path text found in the URL slot is refused.
    if (swscanf(text.c_str(), L"w%d s%d n%d %15ls", &stamp.writer, &stamp.sequence, &stamp.number,
                field) != 4)
        return std::nullopt;
    // The round trip rejects anything that merely starts like a stamp.
    if (StampText(stamp, slot) != text) return std::nullopt;
    return stamp;
}

std::array<VARIANT*, kTextSlots> TextSlots(FavoRecord& record)
{
    return {&record.Name, &record.CabiPath, &record.Path, &record.URL, &record.TAG};
}

void FillRecord(FavoRecord& record, const EntryStamp& stamp)
{
    auto slots = TextSlots(record);
    for (int i = 0; i < kTextSlots; ++i) {
        std::wstring text = StampText(stamp, i);
        slots[i]->vt = VT_BSTR;
        slots[i]->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    }
}

void ClearRecord(FavoRecord& record)
{
    for (VARIANT* slot : TextSlots(record)) {
        // A slot with another tag owns no string here and is just retagged; this also makes a
        // zeroed record ready for reading.
        if (slot->vt == VT_BSTR) VariantClear(slot);
        slot->vt = VT_NULL;
    }
}

std::optional<std::wstring> SlotText(const VARIANT& slot)
{
    if (slot.vt != VT_BSTR) return std::nullopt;
    // A null BSTR is by convention an empty string, so it counts as a text, not as a missing one.
    if (!slot.bstrVal) return std::wstring();
    return std::wstring(slot.bstrVal, SysStringLen(slot.bstrVal));
}

EntryShape JudgeEntry(FavoRecord& record, int number, EntryStamp* stamp, std::string* why)
{
    auto slots = TextSlots(record);
    std::optional<EntryStamp> first;
    int present = 0;
    // Any of the five may be missing: a read that races an add can miss a value that the
    // writer stores just after, and still find the next one.
    for (int i = 0; i < kTextSlots; ++i) {
        std::optional<std::wstring> text = SlotText(*slots[i]);
        if (!text) continue;
        std::optional<EntryStamp> parsed = ParseStamp(*text, i);
        if (!parsed) {
            *why = "a text that no writer wrote";
            return EntryShape::kBroken;
        }
        if (first && (parsed->writer != first->writer || parsed->sequence != first->sequence)) {
            *why = "texts of two writers in one entry";
            return EntryShape::kBroken;
        }
        first = parsed;
        ++present;
    }
    if (first) {
        *stamp = *first;
        if (first->number != number) {
            *why = "entry read at number " + std::to_string(number) + " was written for " +
                   std::to_string(first->number);
            return EntryShape::kBroken;
        }
    }
    // A record without a single text is kPartial too, and *stamp then keeps what the caller put
    // there.
    return present == kTextSlots ? EntryShape::kComplete : EntryShape::kPartial;
}
