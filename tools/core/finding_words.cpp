/*
 * Turns the findings of a check into lines for the user. ProblemsInUserWords first counts the
 * findings per kind, then walks them in order. A kind in kCounted gives one line with its total,
 * at the place of its first finding; an entry-subkey finding gives one line per entry; the rest go
 * through LineOf, a line for each finding. When LineOf has no words for a kind, the finding's own
 * message is shown, so an unknown kind is not lost.
 */
#include "finding_words.h"

#include <map>

namespace {
// `one` is a whole phrase with its own number or article, while `many` gets the count put before
// it: 3 with "keys that are not entries" gives "3 keys that are not entries".
std::string Plural(size_t count, const std::string& one, const std::string& many)
{
    return count == 1 ? one : std::to_string(count) + " " + many;
}

// The value as the window's columns name it.
std::string FieldWords(const std::string& value)
{
    if (value == "Name") return "name";
    if (value == "Path") return "path";
    return value;
}

std::string Entry(const Finding& finding)
{
    return "entry " + finding.key;
}

// The line of a finding that stands alone, or "" for one counted with its kind.
std::string LineOf(const Finding& finding)
{
    const std::string& kind = finding.kind;
    if (kind == "missing") return Entry(finding) + " is missing, so the entries after it cannot be read";
    if (kind == "no-name") return Entry(finding) + " has no name";
    if (kind == "not-sz") return Entry(finding) + "'s " + FieldWords(finding.value) + " is not text";
    if (kind == "no-nul") return Entry(finding) + "'s " + FieldWords(finding.value) + " is damaged text (it has no end)";
    if (kind == "text-after-nul")
        return Entry(finding) + "'s " + FieldWords(finding.value) + " hides more text after its end";
    if (kind == "foreign-value")
        return Entry(finding) + " holds a value \"" + finding.value + "\" that is none of its five texts";
    if (kind == "stopped-command") return "an edit was stopped before it had finished";
    if (kind == "code-page")
        return Entry(finding) + "'s " + FieldWords(finding.value) +
               " holds characters that this computer's code page lacks, so it shows changed and cannot be "
               "written back as it is";
    return "";
}

struct Counted {
    const char* kind;
    const char* one;
    const char* many;
};

// Kinds that many keys may share: counted, one line each.
constexpr Counted kCounted[] = {
    {"beyond-count", "1 entry is hidden beyond the end of the list", "entries are hidden beyond the end of the list"},
    {"past-limit", "1 entry lies past the 99 a list holds", "entries lie past the 99 a list holds"},
    {"foreign-key", "a key that is not an entry", "keys that are not entries"},
    {"list-value", "a value of the list itself, which belongs to no entry", "values of the list itself, which belong "
                                                                            "to no entry"},
    {"stopped-repair", "a repair was stopped halfway", "repairs of entries were stopped halfway"},
};
}  // namespace

std::vector<std::string> ProblemsInUserWords(const std::vector<Finding>& findings)
{
    std::map<std::string, size_t> counts;
    // Counted to the end before a line is made, since the line at a kind's first finding already
    // tells the total.
    for (const Finding& finding : findings) ++counts[finding.kind];
    std::vector<std::string> lines;
    std::map<std::string, bool> said;
    for (const Finding& finding : findings) {
        bool counted = false;
        for (const Counted& c : kCounted) {
            if (finding.kind != c.kind) continue;
            counted = true;
            if (!said[c.kind]) lines.push_back(Plural(counts[c.kind], c.one, c.many));
            said[c.kind] = true;
        }
        if (counted) continue;
        if (finding.kind == "entry-subkey") {
            // Without a backslash, find gives npos and substr keeps the whole key: "3\Sub\Deep"
            // and "3" both give entry "3".
            std::string entry = finding.key.substr(0, finding.key.find('\\'));
            // Shares `said` with the counted kinds: the entry after the space keeps these marks
            // apart from theirs and from other entries'.
            if (!said["entry-subkey " + entry]) lines.push_back("entry " + entry + " holds a key of its own");
            said["entry-subkey " + entry] = true;
            continue;
        }
        std::string line = LineOf(finding);
        lines.push_back(line.empty() ? finding.message : line);
    }
    return lines;
}

std::string ProblemCount(size_t count)
{
    return std::to_string(count) + (count == 1 ? " problem" : " problems");
}
