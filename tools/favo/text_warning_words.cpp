#include "text_warning_words.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/invisible.h"
#include "core/utf8.h"

namespace {
// A character in quotes, or by its code point when quotes would show nothing that can be
// read (U+2028, U+FEFF, a combining accent alone): "é", U+0301.
std::string Named(const std::string& text)
{
    std::u32string points = CodePointsOf(text);
    bool unseen = std::any_of(points.begin(), points.end(),
                              [](char32_t point) { return IsInvisible(point) || IsCombiningMark(point); });
    if (!unseen) return "\"" + text + "\"";
    std::string names;
    for (char32_t point : points) names += (names.empty() ? "" : " ") + CodePointName(point);
    return names;
}

// At most this many changed characters are named; a long text says how many more there are.
constexpr size_t kNamedCharacters = 12;

// "\"Α\", \"θ\" become \"?\"; \"α\" becomes \"a\"": the characters grouped by what they turn into,
// in the order they first appear, each named once.
std::string DescribeChanges(const std::vector<CharacterChange>& changes)
{
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;  // read back, originals
    size_t named = std::min(changes.size(), kNamedCharacters);
    for (size_t i = 0; i < named; ++i) {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& g) { return g.first == changes[i].readBack; });
        if (group == groups.end()) group = groups.insert(groups.end(), {changes[i].readBack, {}});
        group->second.push_back(Named(changes[i].original));
    }
    std::string text;
    for (const auto& [readBack, originals] : groups) {
        if (!text.empty()) text += "; ";
        for (size_t i = 0; i < originals.size(); ++i) text += (i ? ", " : "") + originals[i];
        bool one = originals.size() == 1;
        text += readBack.empty() ? (one ? " is dropped" : " are dropped")
                                 : (one ? " becomes " : " become ") + Named(readBack);
    }
    if (changes.size() > named) text += "; and " + std::to_string(changes.size() - named) + " other characters";
    return text;
}

std::string CodePages(const TextWarning& warning)
{
    std::string text = "code page " + std::to_string(warning.writeCodePage);
    if (warning.writeCodePage != warning.readCodePage)
        text += ", read back in code page " + std::to_string(warning.readCodePage);
    return text;
}
}  // namespace

std::string TextWarningLine(const TextWarning& warning)
{
    std::string where = warning.number == 0 ? "the new entry" : "entry " + std::to_string(warning.number);
    if (warning.number != 0 && !warning.from.empty()) where += " of " + warning.from;
    std::string line = where + ", " + warning.field + ": ";
    if (!warning.changes.empty()) line += DescribeChanges(warning.changes) + " (stored in " + CodePages(warning) + ")";
    if (warning.cutAtNul) {
        if (!warning.changes.empty()) line += "; ";
        line += "the text ends at its NUL character, what follows is dropped";
    }
    return line;
}
