/*
 * Condenses findings into text for people. FindingLines turns each finding into a ReportLine and
 * lets GroupedLines limit how many of a kind are printed. FindingCounts gives a one-line summary,
 * and both it and GroupedLines take their totals from KindCounts.
 */
#include "finding_report.h"

#include <algorithm>
#include <map>

namespace {
// The kinds in the order they first appear, each with how many lines it has.
std::vector<std::pair<std::string, size_t>> KindCounts(const std::vector<std::string>& kinds)
{
    // A vector with a linear search keeps the kinds in order of first appearance, which a map
    // would sort away.
    std::vector<std::pair<std::string, size_t>> counts;
    for (const std::string& kind : kinds) {
        auto found = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == kind; });
        if (found == counts.end()) counts.push_back({kind, 1});
        else ++found->second;
    }
    return counts;
}
}  // namespace

std::string GroupedLines(const std::vector<ReportLine>& lines, const std::string& indent,
                         const std::function<std::string(const std::string& kind, size_t left)>& rest)
{
    std::map<std::string, size_t> shown;
    std::vector<std::string> kinds;
    std::string out;
    for (const ReportLine& line : lines) {
        kinds.push_back(line.kind);
        // The count is compared before it is raised, so 0 to 4 pass and the sixth line of a kind
        // is held back.
        if (shown[line.kind]++ < kShownOfAKind) out += indent + line.text + "\n";
    }
    // Totals include the lines already printed: 500 of a kind leave 495 for rest, and exactly five
    // add no closing line.
    for (const auto& [kind, count] : KindCounts(kinds))
        if (count > kShownOfAKind) out += indent + rest(kind, count - kShownOfAKind) + "\n";
    return out;
}

std::string FindingLines(const std::vector<Finding>& findings, const std::string& indent, const std::string& listName)
{
    std::vector<ReportLine> lines;
    for (const Finding& finding : findings) lines.push_back({finding.kind, finding.kind + ": " + finding.message});
    return GroupedLines(lines, indent, [&](const std::string& kind, size_t left) {
        return kind + ": " + std::to_string(left) + " more like these ('favo check " + listName +
               " --json' lists them all)";
    });
}

std::string FindingCounts(const std::vector<Finding>& findings)
{
    std::vector<std::string> kinds;
    for (const Finding& finding : findings) kinds.push_back(finding.kind);
    std::string parts;
    // A lone finding is named without a number, since the text before the bracket already says 1.
    for (const auto& [kind, count] : KindCounts(kinds))
        parts += (parts.empty() ? "" : ", ") + (findings.size() == 1 ? kind : std::to_string(count) + " " + kind);
    return std::to_string(findings.size()) + (findings.size() == 1 ? " finding (" : " findings (") + parts + ")";
}

// Compares whole kind names, case included; with no findings or no kinds the answer is false.
bool AnyOf(const std::vector<Finding>& findings, std::initializer_list<const char*> kinds)
{
    for (const Finding& finding : findings)
        for (const char* kind : kinds)
            if (finding.kind == kind) return true;
    return false;
}
