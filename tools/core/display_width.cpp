#include "display_width.h"

#include <algorithm>
#include <iterator>

#include "display_width_ranges.h"
#include "utf8.h"

namespace {
template <size_t N>
bool InRanges(char32_t codePoint, const CodePointRange (&ranges)[N])
{
    // The first range that ends at or after the code point is the only one that can hold it.
    const CodePointRange* found = std::lower_bound(
        std::begin(ranges), std::end(ranges), codePoint,
        [](const CodePointRange& range, char32_t point) { return range.last < point; });
    return found != std::end(ranges) && found->first <= codePoint;
}
}  // namespace

size_t DisplayWidth(char32_t codePoint)
{
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0)) return 0;
    if (codePoint < 0x300) return 1;  // Latin and its symbols: the common case, decided at once
    if (InRanges(codePoint, kZeroColumnRanges)) return 0;
    return InRanges(codePoint, kTwoColumnRanges) ? 2 : 1;
}

size_t DisplayWidth(std::string_view utf8)
{
    size_t columns = 0;
    for (char32_t point : CodePointsOf(std::string(utf8))) columns += DisplayWidth(point);
    return columns;
}

std::string FirstColumns(const std::string& utf8, size_t columns)
{
    std::string kept;
    size_t used = 0;
    for (char32_t point : CodePointsOf(utf8)) {
        size_t width = DisplayWidth(point);
        if (used + width > columns) break;
        used += width;
        kept += Utf8OfCodePoint(point);
    }
    return kept;
}
