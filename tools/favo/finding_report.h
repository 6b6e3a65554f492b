// Findings and steps as favo prints them for people: one line each, in order, but of each
// kind only the first few, then one line that counts the rest (500 foreign keys make six
// lines, not 500). The --json forms list everything.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/list_findings.h"

inline constexpr size_t kShownOfAKind = 5;

struct ReportLine {
    std::string kind;  // lines of one kind are counted together
    std::string text;
};

// Each shown line as indent + text; after them, for each kind with more than were shown,
// indent + rest(kind, how many were left out).
std::string GroupedLines(const std::vector<ReportLine>& lines, const std::string& indent,
                         const std::function<std::string(const std::string& kind, size_t left)>& rest);

// "kind: message" lines; the rest point to `favo check LIST --json`.
std::string FindingLines(const std::vector<Finding>& findings, const std::string& indent, const std::string& listName);

// "1 finding (missing)", "1000 findings (500 foreign-key, 500 entry-subkey)".
std::string FindingCounts(const std::vector<Finding>& findings);

bool AnyOf(const std::vector<Finding>& findings, std::initializer_list<const char*> kinds);
