// Entries as other programs take them from the clipboard, and texts pasted back as entries.
#pragma once
#include <string>
#include <vector>

#include "entry.h"

// One line per entry (CRLF): its five texts separated by tabs, no text as nothing, so that a
// spreadsheet puts each text in a column. A tab or line break inside a text becomes a space
// here, since it would split the line; favo's JSON form carries such texts whole.
std::string EntriesToTabText(const std::vector<FavoEntry>& entries);

// Entries from pasted UTF-8 text: favo's JSON form when the text is a JSON array (checked
// whole, as an import is: throws FavoFailure naming the first problem), else one entry per
// line that is not blank, the line as its Name and no other texts.
std::vector<FavoEntry> EntriesFromPastedText(const std::string& utf8, const std::string& source);
