#include "status_text.h"

#include <commctrl.h>

#include <algorithm>

#include "core/failure.h"
#include "core/holder_note.h"
#include "core/lock_probe.h"
#include "core/utf8.h"
#include "text_measure.h"

std::wstring EntryCountText(size_t readable, size_t unreadable)
{
    std::wstring text = std::to_wstring(readable) + (readable == 1 ? L" entry" : L" entries");
    if (unreadable) text += L", " + std::to_wstring(unreadable) + L" that cannot be read";
    return text;
}

std::wstring LockStateText()
{
    try {
        if (ProbeWriteLock() == LockState::free) return L"Lock: free";
    } catch (const FavoFailure& failure) {
        return L"Lock: unknown (" + WideFromUtf8(failure.what()) + L")";
    }
    // Read only once the lock is known to be held. The holder is named from this note, and an
    // empty one leaves it unnamed.
    std::string note = ReadHolderNote();
    if (note.empty()) return L"Lock: held by another program";
    return L"Lock: held by " + WideFromUtf8(note);
}

namespace {
std::wstring PartText(HWND status, int part)
{
    // The low word is the length, the high word the way the text is drawn.
    auto length = static_cast<size_t>(LOWORD(SendMessageW(status, SB_GETTEXTLENGTHW, part, 0)));
    // One more character for the NUL that SB_GETTEXTW writes, dropped again below.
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
    // borders[0] is the horizontal border, counted for both sides, and borders[2] the gap between
    // parts. A text of 90 pixels, 14 for the digits and borders of 0 and 2 need 90 + 14 + 0 + 2 =
    // 106.
    return std::max(least, measure.Width(text) + measure.Width(L"00") + 2 * borders[0] + borders[2]);
}

void SetFirstPartWidth(HWND status, int width)
{
    int parts[2] = {};
    // SB_GETPARTS returns the number of parts, so a bar not yet divided in two falls through and
    // is set up. The values are right edges: the first equals that part's width, and -1 reaches to
    // the end of the bar.
    if (SendMessageW(status, SB_GETPARTS, 2, reinterpret_cast<LPARAM>(parts)) == 2 && parts[0] == width &&
        parts[1] == -1)
        return;
    parts[0] = width;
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
    // The width is not looked at when the text is the same, so a new font needs
    // FitFirstStatusPart.
    if (PartShows(status, 0, text)) return;
    SetFirstPartWidth(status, FirstPartWidth(status, text, least));
    SendMessageW(status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void FitFirstStatusPart(HWND status, int least)
{
    SetFirstPartWidth(status, FirstPartWidth(status, PartText(status, 0), least));
}

std::wstring TabTitle(int index, size_t entries)
{
    return std::wstring(index == 0 ? L"Main list" : L"Other list") + L" (" + std::to_wstring(entries) + L")";
}
