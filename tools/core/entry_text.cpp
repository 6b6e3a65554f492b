/*
 * Turns entries into tab-separated lines and pasted text into entries. The two are not inverses: a
 * pasted line becomes one name even when it holds tabs, and only the JSON form, handed to
 * EntriesFromJson, fills other texts.
 */
#include "entry_text.h"

#include "entry_json.h"

namespace {
std::string OnOneLine(std::string text)
{
    for (char& c : text)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return text;
}

bool IsBlank(const std::string& line)
{
    return line.find_first_not_of(" \t\r") == std::string::npos;
}
}  // namespace

std::string EntriesToTabText(const std::vector<FavoEntry>& entries)
{
    std::string text;
    for (const FavoEntry& entry : entries) {
        for (size_t i = 0; i < kEntryFields.size(); ++i) {
            // The tab depends on the position and not on the text, so a missing text still keeps
            // its column.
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
    std::vector<FavoEntry> entries;
    size_t start = 0;
    // In "a\r\nb" the lines start at 0 and 3, and start then becomes 5, past the size of 4. After
    // a final line break one empty line remains, which the blank test drops.
    while (start <= utf8.size()) {
        size_t end = utf8.find('\n', start);
        if (end == std::string::npos) end = utf8.size();
        std::string line = utf8.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!IsBlank(line)) {
            FavoEntry entry;
            // Numbers count the entries kept, so blank lines leave no gaps.
            entry.number = static_cast<long>(entries.size() + 1);
            entry.name = line;
            entries.push_back(std::move(entry));
        }
        start = end + 1;
    }
    return entries;
}
