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
// whole, as an import is: throws CoreFailure naming the first problem), and other JSON is
// refused; else one entry per line that is not blank: a line of texts between tabs, as
// EntriesToTabText writes them, gives an entry of those texts (an empty one as no text), and
// a line without a tab is a Name alone. Throws CoreFailure for a tabbed line with more texts
// than an entry holds or without a Name.
std::vector<FavoEntry> EntriesFromPastedText(const std::string& utf8, const std::string& source);
