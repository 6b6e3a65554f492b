#include "table.h"

#include <algorithm>
#include <array>

#include "core/invisible.h"
#include "core/utf8.h"

namespace {
constexpr size_t kColumns = 1 + kEntryFields.size();
using Row = std::array<std::string, kColumns>;

bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Characters, not bytes: UTF-8 continuation bytes do not move the cursor.
size_t Width(const std::string& utf8)
{
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return !IsContinuation(c); }));
}

// The first `width` characters of the text, the last of them an ellipsis when it is longer.
std::string Cut(const std::string& utf8, size_t width)
{
    if (Width(utf8) <= width) return utf8;
    size_t characters = 0, end = 0;
    while (end < utf8.size()) {
        if (!IsContinuation(utf8[end]) && characters++ == width - 1) break;
        ++end;
    }
    return utf8.substr(0, end) + "\xE2\x80\xA6";  // …
}

// Whether the text shown as it is could be taken for another.
bool NeedsQuotes(const std::string& utf8)
{
    if (utf8.empty() || utf8.front() == '"' || utf8.front() == ' ' || utf8.back() == ' ') return true;
    std::u32string points = CodePointsOf(utf8);
    return std::any_of(points.begin(), points.end(), IsInvisible);
}

std::string Cell(const std::optional<std::string>& text)
{
    if (!text) return "";
    return Cut(NeedsQuotes(*text) ? QuotedText(*text) : *text, kCellWidth);
}
}  // namespace

std::string QuotedText(const std::string& utf8)
{
    std::string out = "\"";
    for (char32_t point : CodePointsOf(utf8)) {
        switch (point) {
        case '\\': out += "\\\\"; continue;
        case '"': out += "\\\""; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
        }
        if (point == ' ' || !IsInvisible(point)) {
            out += Utf8OfCodePoint(point);
        } else if (point < 0x80) {
            const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[point >> 4];
            out += hex[point & 15];
        } else {
            std::string name = CodePointName(point);  // U+2028
            out += (name.size() > 6 ? "\\U" : "\\u") + name.substr(2);
        }
    }
    return out += '"';
}

std::string FormatTable(const std::vector<FavoEntry>& entries)
{
    std::vector<Row> rows;
    Row header;
    header[0].assign(1, '#');  // assigning "#" trips a false -Wrestrict warning of GCC 12
    for (size_t i = 0; i < kEntryFields.size(); ++i) header[i + 1] = kEntryFields[i].valueName;
    rows.push_back(header);
    for (const FavoEntry& entry : entries) {
        Row row;
        row[0] = std::to_string(entry.number);
        for (size_t i = 0; i < kEntryFields.size(); ++i) row[i + 1] = Cell(entry.*kEntryFields[i].text);
        rows.push_back(row);
    }
    std::array<size_t, kColumns> widths = {};
    for (const Row& row : rows)
        for (size_t c = 0; c < kColumns; ++c) widths[c] = std::max(widths[c], Width(row[c]));

    std::string out;
    for (const Row& row : rows) {
        std::string line;
        for (size_t c = 0; c < kColumns; ++c) {
            // The number is right-aligned, texts left-aligned.
            std::string pad(widths[c] - Width(row[c]), ' ');
            line += c == 0 ? pad + row[c] : row[c] + pad;
            if (c + 1 < kColumns) line += "  ";
        }
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    return out;
}
