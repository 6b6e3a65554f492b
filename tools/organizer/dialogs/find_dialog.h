// Find in both lists (List > Find in both lists, Ctrl+Shift+F): a box for the text, and the
// entries of both lists that hold it, each with its list and number, as the filter matches
// them (any of the five texts, whatever the case). Enter, Go to or a double click on a match
// ends the dialog with that entry, which the window then shows in its list.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "core/entry.h"

// One list as the dialog searches it: its name as its tab shows it, and its entries.
struct SearchedList {
    std::wstring name;
    const std::vector<FavoEntry>* entries = nullptr;
};

struct FoundEntry {
    size_t list = 0;  // the index in the lists searched
    int position = 0;  // the entry's position in that list
};

// The entries of `lists` that hold `text`, list by list, each list in its own order.
std::vector<FoundEntry> EntriesHolding(const std::vector<SearchedList>& lists, const std::wstring& text);

// The entry chosen, or nullopt when the dialog was closed without one.
std::optional<FoundEntry> ShowFindDialog(HWND owner, const std::vector<SearchedList>& lists);
