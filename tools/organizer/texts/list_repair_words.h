// What the check bar and its Details say of a list, and what a repair did, in the window's
// words.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/list_findings.h"
#include "core/list_repair.h"

// The bar's line: "2 problems in this list: 1 entry is hidden beyond the end of the list; and
// 1 more (Details)"; "" for a clean list.
std::wstring CheckBarText(const std::vector<Finding>& findings);
// The Details view: every problem, one a line.
std::wstring CheckDetailsText(const std::vector<Finding>& findings, int list);
// Why an edit of a list that needs repair was refused.
std::wstring RepairFirstText(const std::vector<Finding>& findings);

// Whether repair can delete keys that are not entries here (what it offers as a choice).
bool HasForeignKeys(const std::vector<Finding>& findings);

// What a repair did, for the message after it: the backup once, by its file name.
std::wstring RepairDoneText(const RepairReport& report, int listNumber);
