// The five texts a stress writer puts into an entry: each carries the writer's id, its
// sequence number and the entry number it expects, so that any reader can tell whose entry
// it sees and whether two writers were mixed in one.
#pragma once
#include <windows.h>
#include <oleauto.h>

#include <array>
#include <optional>
#include <string>

#include "Quentil.h"

struct EntryStamp {
    int writer;
    int sequence;
    int number;
};

inline constexpr int kTextSlots = 5;

// The text of slot 0..4 (Name .. TAG) for a stamp.
std::wstring StampText(const EntryStamp& stamp, int slot);
// The stamp that a text of slot `slot` carries, when it is one.
std::optional<EntryStamp> ParseStamp(const std::wstring& text, int slot);

// The five text slots of a record, in order.
std::array<VARIANT*, kTextSlots> TextSlots(FavoRecord& record);
// Fills the record's five slots with fresh BSTRs for the stamp.
void FillRecord(FavoRecord& record, const EntryStamp& stamp);
// Frees the BSTRs of the five slots and makes them null.
void ClearRecord(FavoRecord& record);
// The slot's text, or nullopt when it is not a text.
std::optional<std::wstring> SlotText(const VARIANT& slot);

// What reading an entry showed.
enum class EntryShape {
    kComplete,  // all five texts, one stamp, at its own number
    kPartial,   // some of the five texts of one stamp (an add or a clear running meanwhile)
    kBroken,    // anything else: mixed stamps, a foreign text, the wrong number
};

// Judges a record read at `number`; *stamp receives the stamp when there is one.
EntryShape JudgeEntry(FavoRecord& record, int number, EntryStamp* stamp, std::string* why);
