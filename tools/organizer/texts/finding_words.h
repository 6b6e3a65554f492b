// What check found in a list, in the window's language: one line per problem, findings of one
// kind on many keys counted in one line ("3 entries are hidden beyond the end of the list"),
// worded from each finding's kind and key. A kind the window has no words for keeps the core's
// own line.
#pragma once
#include <string>
#include <vector>

#include "core/list_findings.h"

std::vector<std::wstring> ProblemsShown(const std::vector<Finding>& findings);
