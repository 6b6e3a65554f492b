#include "title_cut.h"

#include <algorithm>
#include <vector>

#include "core/invisible.h"

namespace {
constexpr char32_t kZeroWidthJoiner = 0x200D;
// No caption on any screen shows more of a name than this; longer ones are cut here first, so
// that a name of thousands of characters is not measured whole.
constexpr size_t kLongestShownName = 400;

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
    if (IsHighSurrogate(unit) && at + 1 < text.size() && IsLowSurrogate(text[at + 1]))
        return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (static_cast<char32_t>(text[at + 1]) - 0xDC00);
    return unit;
}

char32_t CodePointBefore(const std::wstring& text, size_t at)
{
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

// The places where the name may be cut, shortest first, the empty cut included.
std::vector<size_t> CutPoints(const std::wstring& name)
{
    std::vector<size_t> points{0};
    for (size_t at = 1; at < name.size() && at <= kLongestShownName; ++at)
        if (MayCutBefore(name, at)) points.push_back(at);
    return points;
}
}  // namespace

bool MayCutBefore(const std::wstring& text, size_t at)
{
    if (at == 0 || at >= text.size()) return at == 0 || at == text.size();
    if (IsLowSurrogate(text[at]) && IsHighSurrogate(text[at - 1])) return false;
    return !JoinsThePrevious(CodePointAt(text, at)) && CodePointBefore(text, at) != kZeroWidthJoiner;
}

std::wstring TitleCutToFit(const TitleParts& parts, const std::function<bool(const std::wstring&)>& fits)
{
    std::wstring whole = parts.before + parts.name + parts.after;
    if (parts.name.empty() || fits(whole)) return whole;
    auto cut = [&](size_t at) { return parts.before + parts.name.substr(0, at) + L"\u2026" + parts.after; };
    // The widths grow with the cut: the longest that fits is found by halving.
    std::vector<size_t> points = CutPoints(parts.name);
    size_t low = 0, high = points.size();  // points[low] is taken; points[high] and above do not fit
    while (high - low > 1) {
        size_t middle = low + (high - low) / 2;
        if (fits(cut(points[middle])))
            low = middle;
        else
            high = middle;
    }
    return cut(points[low]);
}
