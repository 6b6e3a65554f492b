// What check finds in a list, in the words of someone who sees the list in a window rather
// than its registry keys: "1 entry is hidden beyond the end of the list", "entry 2's name is
// not text", "a key that is not an entry". Findings of one kind on many keys make one line.
#pragma once
#include <string>
#include <vector>

#include "list_findings.h"

// One line per problem, in the order of the findings.
std::vector<std::string> ProblemsInUserWords(const std::vector<Finding>& findings);

// "1 problem", "3 problems".
std::string ProblemCount(size_t count);
