// The rules an entry meets before it is written, one for every way of giving it (the Add and
// Edit dialog, F2), each with the words that say what was refused and what to do.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

// A Name holds at least one character that is not blank: an empty Name would show as an
// empty row that cannot be told from another. nullopt when `name` is accepted.
std::optional<std::wstring> RefusedName(const std::wstring& name);

// A list holds at most FAVO_MAX_ENTRIES entries.
bool ListIsFull(size_t entries);
// Why Add is refused on a full list, and what to do.
std::wstring FullListText(const std::wstring& listName);
// The Add item of the Edit menu: "&Add...\tCtrl+N", with why it is disabled on a full list.
std::wstring AddMenuText(bool full);
