/*
 * Lays entries out as text in two passes: each entry first becomes a row of finished cells, then
 * the column widths are measured over all rows, header included, and the lines are padded to them.
 * Cell decides for each text whether to quote it and then cuts it, so the widths are those of what
 * is printed. Texts stay UTF-8 throughout and are measured in display columns, not bytes.
 */
#include "table.h"

#include <algorithm>
#include <array>

#include "core/display_width.h"
#include "core/invisible.h"
#include "core/utf8.h"

namespace {
constexpr size_t kColumns = 1 + kEntryFields.size();
using Row = std::array<std::string, kColumns>;

// The first columns of the text, the last of them an ellipsis when it is wider.
std::string Cut(const std::string& utf8, size_t columns)
{
    // With 40 columns a text of 40 stays whole; one of 41 keeps at most 39 and gets the ellipsis.
    if (DisplayWidth(utf8) <= columns) return utf8;
    return FirstColumns(utf8, columns - 1) + "\xE2\x80\xA6";  // …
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
    // Cutting comes last, so the added quotes and escapes count toward the width, and a quoted
    // text that is too long loses its closing quote.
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
            // Two digits are enough below 0x80: 0x1b gives 1 and b.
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
        for (size_t c = 0; c < kColumns; ++c) widths[c] = std::max(widths[c], DisplayWidth(row[c]));

    std::string out;
    for (const Row& row : rows) {
        std::string line;
        for (size_t c = 0; c < kColumns; ++c) {
            // The number is right-aligned, texts left-aligned. Padding counts columns, not
            // characters: 東 takes two, a combining accent none.
            std::string pad(widths[c] - DisplayWidth(row[c]), ' ');
            line += c == 0 ? pad + row[c] : row[c] + pad;
            if (c + 1 < kColumns) line += "  ";
        }
        // Strips the padding behind the last text shown; the number column is never empty, so
        // something is left.
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    return out;
}
