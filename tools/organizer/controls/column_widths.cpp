/*
 * Shares a view's width among columns and converts the widths a user chose to and from one line of
 * text. ShareWidth gives spare room to the elastic column or takes a shortage from it first, then
 * from the other columns not set by the user. The two text functions work in pixels together with
 * the DPI they were measured at, so widths can be scaled when read back. Nothing here keeps state
 * between calls.
 */
#include "controls/column_widths.h"

#include <algorithm>
#include <cwctype>

namespace {
bool Flexible(const ColumnRoom& column)
{
    return !column.chosen.has_value();
}

// The longest text we write is well under this; anything longer is not ours.
constexpr size_t kLongestText = 512;
// The saved DPI is used as a divisor, so the lower bound also keeps zero out.
constexpr UINT kLowestDpi = 48, kHighestDpi = 960;

// A number of plain digits, and none too many to be a sane one; nullopt otherwise.
std::optional<long> PlainNumber(const std::wstring& text)
{
    // Six digits at most keep the number at 999999, so the sum below cannot overflow a long. Signs
    // and spaces fail the digit test.
    if (text.empty() || text.size() > 6) return std::nullopt;
    long number = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return std::nullopt;
        number = number * 10 + (c - L'0');
    }
    return number;
}

std::vector<std::pair<std::wstring, std::wstring>> Pairs(const std::wstring& text)
{
    std::vector<std::pair<std::wstring, std::wstring>> pairs;
    size_t start = 0;
    // A part without an equals sign is skipped, which also covers empty text and a trailing
    // semicolon. The split is at the first equals sign, so any later one stays in the value.
    while (start <= text.size()) {
        size_t end = text.find(L';', start);
        if (end == std::wstring::npos) end = text.size();
        std::wstring part = text.substr(start, end - start);
        size_t equals = part.find(L'=');
        if (equals != std::wstring::npos) pairs.emplace_back(part.substr(0, equals), part.substr(equals + 1));
        start = end + 1;
    }
    return pairs;
}
}  // namespace

std::vector<int> ShareWidth(const std::vector<ColumnRoom>& columns, size_t elastic, int available)
{
    std::vector<int> widths;
    long sum = 0;
    for (const ColumnRoom& column : columns) {
        // Taking the larger of wanted and minimum means a flexible column never starts below its
        // minimum, so the slack computed later is not negative.
        widths.push_back(column.chosen ? *column.chosen : std::max(column.wanted, column.minimum));
        sum += widths.back();
    }
    bool hasElastic = elastic < columns.size() && Flexible(columns[elastic]);
    if (sum <= available) {
        if (hasElastic) widths[elastic] += static_cast<int>(available - sum);
        return widths;
    }
    long excess = sum - available;
    if (hasElastic) {
        long give = std::min<long>(excess, widths[elastic] - columns[elastic].minimum);
        widths[elastic] -= static_cast<int>(std::max(give, 0L));
        excess -= std::max(give, 0L);
    }
    long slack = 0;
    for (size_t i = 0; i < columns.size(); ++i)
        if (i != elastic && Flexible(columns[i])) slack += widths[i] - columns[i].minimum;
    if (excess <= 0 || slack <= 0) return widths;
    long given = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i == elastic || !Flexible(columns[i])) continue;
        long own = widths[i] - columns[i].minimum;
        // With 50 and 30 pixels above the minimums and an excess of 33, the shares are 33*50/80 =
        // 20 and 33*30/80 = 12, and the pixel still due is taken by the loop below.
        long give = slack <= excess ? own : excess * own / slack;
        widths[i] -= static_cast<int>(give);
        given += give;
    }
    // What the proportions rounded away, a pixel at a time from those that still have some.
    for (bool gave = true; given < excess && gave;) {
        gave = false;
        for (size_t i = 0; i < columns.size() && given < excess; ++i) {
            if (i == elastic || !Flexible(columns[i]) || widths[i] <= columns[i].minimum) continue;
            --widths[i];
            ++given;
            gave = true;
        }
    }
    return widths;
}

std::wstring ChosenWidthsText(const std::vector<std::wstring>& titles, const std::vector<std::optional<int>>& chosen,
                              UINT dpi)
{
    // The resolution is written even when no width is chosen, because the reader accepts no width
    // without it.
    std::wstring text = L"dpi=" + std::to_wstring(dpi);
    for (size_t i = 0; i < titles.size() && i < chosen.size(); ++i)
        if (chosen[i]) text += L";" + titles[i] + L"=" + std::to_wstring(*chosen[i]);
    return text;
}

std::vector<std::optional<int>> ChosenWidthsFromText(const std::wstring& text, const std::vector<std::wstring>& titles,
                                                     UINT dpi)
{
    std::vector<std::optional<int>> chosen(titles.size());
    if (text.size() > kLongestText) return chosen;
    std::vector<std::pair<std::wstring, std::wstring>> pairs = Pairs(text);
    std::optional<long> savedDpi;
    for (const auto& [key, value] : pairs)
        if (key == L"dpi") savedDpi = PlainNumber(value);
    if (!savedDpi || *savedDpi < static_cast<long>(kLowestDpi) || *savedDpi > static_cast<long>(kHighestDpi))
        return chosen;
    for (size_t i = 0; i < titles.size(); ++i) {
        for (const auto& [key, value] : pairs) {
            if (key != titles[i]) continue;
            std::optional<long> width = PlainNumber(value);
            // Judged at 96 DPI, so that one rule holds whatever the resolution it was saved at.
            if (!width) break;
            long at96 = MulDiv(static_cast<int>(*width), 96, static_cast<int>(*savedDpi));
            // Both bounds are included. A width of 170 saved at 96 DPI passes as 170 and becomes
            // 255 at 144 DPI; it is scaled from the saved width, not from at96, so it is rounded
            // only once.
            if (at96 >= kNarrowestChosen && at96 <= kWidestChosen)
                chosen[i] = MulDiv(static_cast<int>(*width), static_cast<int>(dpi), static_cast<int>(*savedDpi));
            break;  // the first one given counts
        }
    }
    return chosen;
}
