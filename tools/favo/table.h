// The readable table of favo list.
#pragma once
#include <string>
#include <vector>

#include "entry.h"

// One row per entry under a header row; columns as wide as their widest text in
// characters; a missing text shows as nothing.
std::string FormatTable(const std::vector<FavoEntry>& entries);
