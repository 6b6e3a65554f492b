#include "table.h"

#include <algorithm>
#include <array>

namespace {
constexpr size_t kColumns = 1 + kEntryFields.size();
using Row = std::array<std::string, kColumns>;

// Characters, not bytes: UTF-8 continuation bytes do not move the cursor.
size_t Width(const std::string& utf8)
{
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(),
                                             [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
}  // namespace

std::string FormatTable(const std::vector<FavoEntry>& entries)
{
    std::vector<Row> rows;
    Row header;
    header[0] = "#";
    for (size_t i = 0; i < kEntryFields.size(); ++i) header[i + 1] = kEntryFields[i].valueName;
    rows.push_back(header);
    for (const FavoEntry& entry : entries) {
        Row row;
        row[0] = std::to_string(entry.number);
        for (size_t i = 0; i < kEntryFields.size(); ++i) row[i + 1] = (entry.*kEntryFields[i].text).value_or("");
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
