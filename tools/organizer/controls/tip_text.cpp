#include "controls/tip_text.h"

#include <algorithm>
#include <numeric>

#include "texts/text_cuts.h"

std::wstring TipLines(const std::wstring& text, size_t lineChars, size_t fieldChars)
{
    std::wstring cut = text;
    if (text.size() > fieldChars) {
        size_t at = fieldChars;
        while (!MayCutBefore(text, at)) --at;
        cut = text.substr(0, at) + L"\u2026";
    }
    std::wstring lines;
    size_t run = 0;
    for (size_t at = 0; at < cut.size(); ++at) {
        wchar_t c = cut[at];
        bool blank = c == L' ' || c == L'\t';
        if (blank) {
            run = 0;
        } else if (run >= lineChars && MayCutBefore(cut, at)) {
            lines += L"\r\n";
            run = 0;
        }
        if (!blank) ++run;
        lines += c;
    }
    return lines;
}

namespace {
// TipLines of `text` in no more than `room` characters, cut shorter where it needs to be.
std::wstring LinesWithin(const std::wstring& text, size_t room)
{
    std::wstring lines = TipLines(text);
    size_t chars = std::min(text.size(), kTipFieldChars);
    while (lines.size() > room) {
        if (chars == 0) return L"";
        size_t over = lines.size() - room;
        chars = over < chars ? chars - over : 0;
        lines = TipLines(text, kTipLineChars, chars);
    }
    return lines;
}
}  // namespace

std::wstring TipOfFields(const std::vector<TipField>& fields, size_t totalChars)
{
    // Each line's title, ": " and the line break before it are kept whole.
    size_t fixed = 0;
    for (size_t i = 0; i < fields.size(); ++i) fixed += fields[i].title.size() + 2 + (i ? 2 : 0);
    size_t left = totalChars > fixed ? totalChars - fixed : 0;
    // The shortest first: what a short field leaves of its share goes to the longer ones.
    std::vector<std::wstring> lines(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) lines[i] = TipLines(fields[i].text);
    std::vector<size_t> order(fields.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return lines[a].size() < lines[b].size(); });
    for (size_t done = 0; done < order.size(); ++done) {
        size_t i = order[done];
        if (lines[i].size() > left / (order.size() - done)) lines[i] = LinesWithin(fields[i].text, left / (order.size() - done));
        left -= lines[i].size();
    }
    std::wstring tip;
    for (size_t i = 0; i < fields.size(); ++i) tip += (i ? L"\r\n" : L"") + fields[i].title + L": " + lines[i];
    return tip;
}
