#include "texts/finding_words.h"

#include <map>

#include "core/utf8.h"
#include "texts/ui_text.h"

namespace {
// The value as the window's columns name it, in a sentence.
std::wstring FieldWords(const std::string& value)
{
    if (value == "Name") return Text(IDS_FIELD_NAME);
    if (value == "Path") return Text(IDS_FIELD_PATH);
    return WideFromUtf8(value);
}

// The line of a finding that stands alone, or "" for a kind without words here.
std::wstring LineOf(const Finding& finding)
{
    struct Words {
        const char* kind;
        UINT text;  // %1 the entry's number, %2 the value
    };
    static constexpr Words kWords[] = {
        {"missing", IDS_FINDING_MISSING},         {"no-name", IDS_FINDING_NO_NAME},
        {"not-sz", IDS_FINDING_NOT_SZ},           {"no-nul", IDS_FINDING_NO_NUL},
        {"text-after-nul", IDS_FINDING_AFTER_NUL}, {"stopped-command", IDS_FINDING_STOPPED_COMMAND},
        {"code-page", IDS_FINDING_CODE_PAGE},
    };
    std::wstring entry = WideFromUtf8(finding.key);
    if (finding.kind == "foreign-value") return Text(IDS_FINDING_FOREIGN_VALUE, {entry, WideFromUtf8(finding.value)});
    for (const Words& words : kWords)
        if (finding.kind == words.kind) return Text(words.text, {entry, FieldWords(finding.value)});
    return L"";
}

struct Counted {
    const char* kind;
    UINT text;  // the form for one; the next string the form for more
};

// Kinds that many keys may share: counted, one line each.
constexpr Counted kCounted[] = {
    {"beyond-count", IDS_FINDING_BEYOND},
    {"past-limit", IDS_FINDING_PAST_LIMIT},
    {"foreign-key", IDS_FINDING_FOREIGN_KEY},
    {"list-value", IDS_FINDING_LIST_VALUE},
    {"stopped-repair", IDS_FINDING_STOPPED_REPAIR},
};
}  // namespace

std::vector<std::wstring> ProblemsShown(const std::vector<Finding>& findings)
{
    std::map<std::string, size_t> counts;
    for (const Finding& finding : findings) ++counts[finding.kind];
    std::vector<std::wstring> lines;
    std::map<std::string, bool> said;
    for (const Finding& finding : findings) {
        bool counted = false;
        for (const Counted& c : kCounted) {
            if (finding.kind != c.kind) continue;
            counted = true;
            if (!said[c.kind]) lines.push_back(CountText(c.text, counts[c.kind]));
            said[c.kind] = true;
        }
        if (counted) continue;
        if (finding.kind == "entry-subkey") {
            std::string entry = finding.key.substr(0, finding.key.find('\\'));
            if (!said["entry-subkey " + entry]) lines.push_back(Text(IDS_FINDING_SUBKEY, {WideFromUtf8(entry)}));
            said["entry-subkey " + entry] = true;
            continue;
        }
        std::wstring line = LineOf(finding);
        lines.push_back(line.empty() ? WideFromUtf8(finding.message) : line);
    }
    return lines;
}
