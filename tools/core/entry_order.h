// Finding and ordering entries by their texts, as a list's view and its sort do.
#pragma once
#include <string>
#include <vector>

#include "entry.h"

// What entries are ordered by: their number or one of their five texts.
enum class EntryKey { number, name, cabiPath, path, url, tag };

// True when one of the entry's five texts holds `filter`, whatever the case of its letters;
// an empty filter matches every entry.
bool EntryMatches(const FavoEntry& entry, const std::wstring& filter);

// Below 0, 0 or above 0 as `a` comes before, with or after `b`: texts in the user's order of
// letters, whatever their case, and no text after every text.
int CompareEntries(const FavoEntry& a, const FavoEntry& b, EntryKey key);

// The positions of `entries` in the order of `key` (descending reverses it); entries that
// compare equal keep their order.
std::vector<size_t> SortedPositions(const std::vector<FavoEntry>& entries, EntryKey key, bool descending);
