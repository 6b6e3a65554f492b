// The readable table of favo list.
#pragma once
#include <string>
#include <vector>

#include "core/entry.h"

// One row per entry under a header row. A cell shows at most kCellWidth characters, cut
// with an ellipsis; newlines, tabs and other control characters show escaped (\n, \t,
// \x01); an empty text shows as "" and a missing text as nothing.
inline constexpr size_t kCellWidth = 40;
std::string FormatTable(const std::vector<FavoEntry>& entries);

// A text for one line of output: control characters escaped as in the table, and a
// backslash left as it is (paths are full of them).
std::string EscapeControls(const std::string& utf8);
