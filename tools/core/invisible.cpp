/*
 * Tells by code point whether a character shows nothing of its own, and writes a code point as U+
 * and hexadecimal digits. Both tests look the code point up in tables of ranges, both ends
 * included; the one for combining marks then asks Windows about what its table lacks.
 */
#include "invisible.h"

#include <windows.h>

#include <algorithm>
#include <iterator>

namespace {
struct Range {
    char32_t first, last;
};

// Characters that a terminal draws as blank or not at all (besides the plain space).
constexpr Range kInvisible[] = {
    {0x0000, 0x001F}, {0x007F, 0x00A0}, {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C},
    {0x115F, 0x1160}, {0x17B4, 0x17B5}, {0x180B, 0x180F}, {0x2000, 0x200F}, {0x2028, 0x202F},
    {0x205F, 0x206F}, {0x2800, 0x2800}, {0x3000, 0x3000}, {0x3164, 0x3164}, {0xFE00, 0xFE0F},
    {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFFB}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    {0xE0000, 0xE0FFF},
};

// The blocks of combining marks, for what Windows' character types miss.
constexpr Range kCombining[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE20, 0xFE2F},
};

bool InRanges(char32_t codePoint, const Range* begin, const Range* end)
{
    return std::any_of(begin, end, [&](const Range& r) { return codePoint >= r.first && codePoint <= r.last; });
}
}  // namespace

bool IsInvisible(char32_t codePoint)
{
    return InRanges(codePoint, std::begin(kInvisible), std::end(kInvisible));
}

bool IsCombiningMark(char32_t codePoint)
{
    if (InRanges(codePoint, std::begin(kCombining), std::end(kCombining))) return true;
    // One UTF-16 unit cannot hold more: the cast below would cut U+10300 to U+0300 and ask about
    // another character.
    if (codePoint > 0xFFFF) return false;
    wchar_t unit = static_cast<wchar_t>(codePoint);
    WORD type = 0;
    return GetStringTypeW(CT_CTYPE3, &unit, 1, &type) && (type & C3_NONSPACING);
}

std::string CodePointName(char32_t codePoint)
{
    const char* hex = "0123456789ABCDEF";
    std::string digits;
    // Takes the lowest digit first and puts each new one in front; going on to four digits pads
    // small numbers, so 0xAD gives U+00AD.
    for (char32_t rest = codePoint; rest || digits.size() < 4; rest >>= 4)
        digits.insert(digits.begin(), hex[rest & 15]);
    return "U+" + digits;
}
