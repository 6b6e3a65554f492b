// The readable table of favo list.
#pragma once
#include <string>
#include <vector>

#include "core/entry.h"

// One row per entry under a header row, its columns aligned by display width (wide
// characters take two columns, combining marks none: display_width.h). A cell takes at
// most kCellWidth columns, cut with an ellipsis. A text shows as it is, so that paths keep
// their backslashes, unless it could be misread so: an empty text, one holding a control
// or invisible character, one beginning with a quote or with a space or ending with one
// shows quoted as QuotedText writes it (C:<TAB>emp shows as "C:\temp", which no real path looks like).
// No text shows as nothing.
inline constexpr size_t kCellWidth = 40;
std::string FormatTable(const std::vector<FavoEntry>& entries);

// The text in double quotes, with the backslash, the quote, and control and invisible
// characters escaped: \\, \", \n, \r, \t, \x01, \u2028.
std::string QuotedText(const std::string& utf8);
