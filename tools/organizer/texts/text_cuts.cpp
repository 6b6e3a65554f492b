/*
 * Decides whether a UTF-16 text may be cut at a position, by looking at the whole code points on
 * both sides of it, since the marks and joiners that forbid a cut may themselves be surrogate
 * pairs.
 */
#include "texts/text_cuts.h"

#include "core/invisible.h"

namespace {
constexpr char32_t kZeroWidthJoiner = 0x200D;

bool IsHighSurrogate(wchar_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(wchar_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

char32_t CodePointAt(const std::wstring& text, size_t at)
{
    wchar_t unit = text[at];
    // For D83D DE00 this gives 0x10000 + 0xF400 + 0x200 = 0x1F600; a lone surrogate is returned as
    // its own value.
    if (IsHighSurrogate(unit) && at + 1 < text.size() && IsLowSurrogate(text[at + 1]))
        return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (static_cast<char32_t>(text[at + 1]) - 0xDC00);
    return unit;
}

char32_t CodePointBefore(const std::wstring& text, size_t at)
{
    // Needs at >= 1, which MayCutBefore ensures by answering for position 0 first.
    if (at >= 2 && IsLowSurrogate(text[at - 1]) && IsHighSurrogate(text[at - 2])) return CodePointAt(text, at - 2);
    return text[at - 1];
}

// A code point that belongs to the character before it.
bool JoinsThePrevious(char32_t codePoint)
{
    return IsCombiningMark(codePoint) || codePoint == kZeroWidthJoiner ||
           (codePoint >= 0xFE00 && codePoint <= 0xFE0F) ||     // variation selectors
           (codePoint >= 0xE0100 && codePoint <= 0xE01EF) ||   // and their supplement
           (codePoint >= 0x1F3FB && codePoint <= 0x1F3FF) ||   // skin tones of an emoji
           (codePoint >= 0xE0020 && codePoint <= 0xE007F);     // tags of a flag
}

}  // namespace

bool MayCutBefore(const std::wstring& text, size_t at)
{
    // Both ends of the text are allowed cuts; a position past the end is not.
    if (at == 0 || at >= text.size()) return at == 0 || at == text.size();
    if (IsLowSurrogate(text[at]) && IsHighSurrogate(text[at - 1])) return false;
    return !JoinsThePrevious(CodePointAt(text, at)) && CodePointBefore(text, at) != kZeroWidthJoiner;
}
