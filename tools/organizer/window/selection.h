// The entries the user chose in the shown list's view, as the window read them from the list
// (not as a row shows a value that is not text).
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/entry.h"
#include "core/list_changes.h"
#include "window/organizer.h"

// The focused selected row of the current list: its place in the list and its entry;
// nullopt without a selection.
std::optional<std::pair<int, FavoEntry>> Selected(Organizer& organizer);
// Every selected entry of the current list, in the list's order.
std::vector<PickedEntry> Picked(Organizer& organizer);
std::vector<FavoEntry> EntriesOf(const std::vector<PickedEntry>& picked);
std::vector<std::optional<std::string>> NamesOf(const std::vector<PickedEntry>& picked);

// EntryWords of the one entry (texts/action_words.h), or "3 entries".
std::wstring SelectionWords(const std::vector<PickedEntry>& picked);
