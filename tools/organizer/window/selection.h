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
// The entry a shown row of `page` shows, as the list holds it: the core finds it again by
// those texts, where the row may show a value that is not text in words of its own.
const FavoEntry& EntryOfRow(const Page& page, int row);
std::vector<FavoEntry> EntriesOf(const std::vector<PickedEntry>& picked);
// Their Names for the words about an edit (a Name that is not text in its row's words), and
// EntryWords of the one entry (texts/action_words.h) or "3 entries"; of `page`'s rows.
std::vector<std::optional<std::string>> NamesOf(const Page& page, const std::vector<PickedEntry>& picked);
std::wstring SelectionWords(const Page& page, const std::vector<PickedEntry>& picked);
std::wstring EntryWordsOf(const Page& page, const PickedEntry& picked);
std::optional<std::string> NameInWords(const Page& page, const PickedEntry& picked);
