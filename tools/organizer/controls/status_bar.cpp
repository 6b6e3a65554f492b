/*
 * Updates a status bar's parts, reading back from the bar itself what it shows instead of holding
 * a copy. An update whose text already matches stops there; otherwise the first part is measured
 * and resized before its text is set. FitFirstStatusPart takes the shown text and redoes only the
 * width.
 */
#include "controls/status_bar.h"

#include <commctrl.h>

#include <algorithm>

#include "system/text_measure.h"

namespace {
std::wstring PartText(HWND status, int part)
{
    auto length = static_cast<size_t>(LOWORD(SendMessageW(status, SB_GETTEXTLENGTHW, part, 0)));
    // One character more for the terminating null that SB_GETTEXTW writes; the resize below drops
    // it.
    std::wstring shown(length + 1, L'\0');
    SendMessageW(status, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(shown.data()));
    shown.resize(length);
    return shown;
}

bool PartShows(HWND status, int part, const std::wstring& text)
{
    // The length first: a text of another length differs without being read.
    return LOWORD(SendMessageW(status, SB_GETTEXTLENGTHW, part, 0)) == text.size() && PartText(status, part) == text;
}

// What the first part needs to show `text` whole in the bar's font, two digits' width to spare.
int FirstPartWidth(HWND status, const std::wstring& text, int least)
{
    TextMeasure measure(status);
    int borders[3] = {};
    SendMessageW(status, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    // With `least` 100, a text of 130 pixels, 14 for the digits and borders of 2, 1 and 2, this
    // gives 130 + 14 + 4 + 2 = 150.
    return std::max(least, measure.Width(text) + measure.Width(L"00") + 2 * borders[0] + borders[2]);
}

void SetFirstPartWidth(HWND status, int width)
{
    int parts[2] = {};
    if (SendMessageW(status, SB_GETPARTS, 2, reinterpret_cast<LPARAM>(parts)) == 2 && parts[0] == width &&
        parts[1] == -1)
        return;
    parts[0] = width;
    // A right edge of -1 runs the second part to the end of the bar.
    parts[1] = -1;
    SendMessageW(status, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
}
}  // namespace

void SetStatusPart(HWND status, int part, const std::wstring& text)
{
    if (PartShows(status, part, text)) return;
    SendMessageW(status, SB_SETTEXTW, part, reinterpret_cast<LPARAM>(text.c_str()));
}

void SetFirstStatusPart(HWND status, const std::wstring& text, int least)
{
    if (PartShows(status, 0, text)) return;
    SetFirstPartWidth(status, FirstPartWidth(status, text, least));
    SendMessageW(status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void FitFirstStatusPart(HWND status, int least)
{
    SetFirstPartWidth(status, FirstPartWidth(status, PartText(status, 0), least));
}
