/*
 * Turns entries into tab-separated lines and pasted text back into entries. The first character of
 * a paste that is not white space picks the path: "[" hands the whole text to EntriesFromJson, "{"
 * is refused if it parses as JSON, and other text is cut into lines for EntryOfLine. Both
 * directions take their column order from kEntryFields. A refused line throws, so the entries
 * gathered before it are dropped too.
 */
#include "entry_text.h"

#include <nlohmann/json.hpp>

#include "entry_json.h"
#include "failure.h"

namespace {
// Works on its own copy, so the entry keeps its text; a CRLF becomes two spaces.
std::string OnOneLine(std::string text)
{
    for (char& c : text)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return text;
}

bool IsBlank(const std::string& line)
{
    // Tabs count as blank, so a line of tabs alone is skipped before EntryOfLine could refuse it
    // for lacking a Name.
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

// A line without a tab is a Name; with tabs, the texts of EntriesToTabText's columns, an
// empty one as no text.
FavoEntry EntryOfLine(const std::string& line, size_t lineNumber, const std::string& source)
{
    FavoEntry entry;
    if (line.find('\t') == std::string::npos) {
        entry.name = line;
        return entry;
    }
    std::vector<std::string> texts;
    // Empty texts keep their place: "a", tab, tab, "b" gives "a", "", "b", so "b" stays in the
    // third column.
    for (size_t start = 0;;) {
        size_t tab = line.find('\t', start);
        texts.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    auto refuse = [&](const std::string& why, long count) {
        throw CoreFailure(FailureKind::badInput, source + ": line " + std::to_string(lineNumber) + " " + why +
                                          "; lines between tabs hold Name, CabiPath, Path, URL and TAG, in that "
                                          "order. Nothing was changed",
                          FailedCall{FailedCall::Step::pastedLine, source, 0, static_cast<long>(lineNumber), count});
    };
    // Must come before the loop below, which indexes kEntryFields by the position of each text.
    if (texts.size() > kEntryFields.size())
        refuse("holds " + std::to_string(texts.size()) + " texts between tabs, more than an entry's five",
               static_cast<long>(texts.size()));
    if (texts[0].empty()) refuse("has no Name before its first tab", 0);
    // A line may have fewer texts than columns; the remaining fields stay without a text.
    for (size_t i = 0; i < texts.size(); ++i)
        if (!texts[i].empty()) entry.*kEntryFields[i].text = texts[i];
    return entry;
}
}  // namespace

std::string EntriesToTabText(const std::vector<FavoEntry>& entries)
{
    std::string text;
    for (const FavoEntry& entry : entries) {
        for (size_t i = 0; i < kEntryFields.size(); ++i) {
            // Written before a missing text too: an entry with only a Name becomes that Name and
            // four tabs.
            if (i) text += '\t';
            const auto& field = entry.*kEntryFields[i].text;
            if (field) text += OnOneLine(*field);
        }
        text += "\r\n";
    }
    return text;
}

std::vector<FavoEntry> EntriesFromPastedText(const std::string& utf8, const std::string& source)
{
    size_t first = utf8.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && utf8[first] == '[') return EntriesFromJson(utf8, source);
    // Other JSON is not favo's form, whatever it holds; a line such as "{draft}" is a Name.
    if (first != std::string::npos && utf8[first] == '{' && nlohmann::json::accept(utf8))
        throw CoreFailure(FailureKind::badInput, source + " holds JSON that is not favo's form, which is a list of entries "
                                      "[{\"name\": ...}, ...]; nothing was changed",
                          FailedCall{FailedCall::Step::pastedJson, source});
    std::vector<FavoEntry> entries;
    size_t start = 0, lineNumber = 0;
    while (start <= utf8.size()) {
        size_t end = utf8.find('\n', start);
        if (end == std::string::npos) end = utf8.size();
        std::string line = utf8.substr(start, end - start);
        ++lineNumber;
        // Otherwise the CR of a CRLF would end up in the line's last text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!IsBlank(line)) {
            FavoEntry entry = EntryOfLine(line, lineNumber, source);
            entry.number = static_cast<long>(entries.size() + 1);
            entries.push_back(std::move(entry));
        }
        // After a last line without a line feed this is size + 1, which ends the loop.
        start = end + 1;
    }
    return entries;
}
