#include "texts/title_cut.h"

#include <algorithm>
#include <vector>

#include "texts/text_cuts.h"

namespace {
// No caption on any screen shows more of a name than this; longer ones are cut here first, so
// that a name of thousands of characters is not measured whole.
constexpr size_t kLongestShownName = 400;

// The places where the name may be cut, shortest first, the empty cut included.
std::vector<size_t> CutPoints(const std::wstring& name)
{
    std::vector<size_t> points{0};
    for (size_t at = 1; at < name.size() && at <= kLongestShownName; ++at)
        if (MayCutBefore(name, at)) points.push_back(at);
    return points;
}
}  // namespace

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
