// The entries that the two architectures hand each other: texts that each conversion and
// length can get wrong, written through the library of one architecture and read back
// through the other's. Used by both_archs_test and by its helper, entry_exchange.exe.
#pragma once
#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

// The five text slots of one entry as read: nullopt where it holds no text.
using EntryTexts = std::array<std::optional<std::wstring>, 5>;

struct ExchangeEntry {
    const char* what;
    LCID writerLocale;    // the writing thread's locale, whose code page the texts are stored in
    EntryTexts written;   // Name, CabiPath, Path, URL, TAG
    EntryTexts readBack;  // what reading gives in the system code page, 1252
};

const std::vector<ExchangeEntry>& ExchangeEntries();

// Adds every entry to the list, in order, each from a thread in its writer's locale. The
// caller holds the lock. True when every add gave 1.
bool AddExchangeEntries(LONG list);
// Reads entries 1..count of the list; a slot of an entry that cannot be read is nullopt.
std::vector<EntryTexts> ReadAllEntries(LONG list);
// The texts as bytes, for the comparison across processes: equal when the texts are.
std::string SerializeEntries(const std::vector<EntryTexts>& entries);
