/*
 * Each change of the text runs the search again and refills both the box and FindState::found,
 * which stay in step: line n of the box is found[n]. Choose relies on that to turn the selected
 * line into an entry, stores it in the state and ends the dialog. ShowFindDialog owns the state on
 * its stack and returns what Choose left there. The matches are indexes into the caller's lists,
 * so those must stay unchanged while the dialog is open.
 */
#include "dialogs/find_dialog.h"

#include "core/utf8.h"
#include "texts/ui_text.h"
#include "window/resource_ids.h"
#include "window/shown_rows.h"

namespace {
struct FindState {
    // Borrowed from the caller of ShowFindDialog, not copied.
    const std::vector<SearchedList>* lists = nullptr;
    std::vector<FoundEntry> found;  // one for each line of the matches' box
    std::optional<FoundEntry> chosen;
};

// "Other list\t3\tTeam wiki": the list box's tab stops make the columns.
std::wstring MatchLine(const FindState& state, const FoundEntry& match)
{
    const SearchedList& list = (*state.lists)[match.list];
    const FavoEntry& entry = (*list.entries)[static_cast<size_t>(match.position)];
    return list.name + L"\t" + std::to_wstring(entry.number) + L"\t" + WideFromUtf8(entry.name.value_or(""));
}

// Rebuilds the matches from the text box. The lines must keep the order of `found`, so the list
// box must not have the LBS_SORT style.
void ShowMatches(HWND dialog, FindState& state)
{
    // Room for 511 characters and the NUL; a longer text is searched by its beginning.
    wchar_t text[512] = L"";
    GetDlgItemTextW(dialog, IDC_FIND_TEXT, text, 512);
    HWND box = GetDlgItem(dialog, IDC_FIND_MATCHES);
    // No drawing while the lines are replaced; the box is switched on and invalidated afterwards,
    // or it would go on showing the old ones.
    SendMessageW(box, WM_SETREDRAW, FALSE, 0);
    SendMessageW(box, LB_RESETCONTENT, 0, 0);
    // An empty text finds nothing, rather than being passed on as a filter.
    state.found = text[0] ? EntriesHolding(*state.lists, text) : std::vector<FoundEntry>{};
    for (const FoundEntry& match : state.found)
        SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(MatchLine(state, match).c_str()));
    // The first match is selected, so Enter can take it at once.
    if (!state.found.empty()) SendMessageW(box, LB_SETCURSEL, 0, 0);
    SendMessageW(box, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(box, nullptr, TRUE);
    std::wstring count = text[0] ? CountText(IDS_FIND_COUNT, state.found.size()) : L"";
    SetDlgItemTextW(dialog, IDC_FIND_COUNT, count.c_str());
    EnableWindow(GetDlgItem(dialog, IDOK), !state.found.empty());
}

void Choose(HWND dialog, FindState& state)
{
    LRESULT line = SendDlgItemMessageW(dialog, IDC_FIND_MATCHES, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL gives -1 when no line is selected: the dialog then stays open and nothing is
    // chosen.
    if (line < 0 || static_cast<size_t>(line) >= state.found.size()) return;
    state.chosen = state.found[static_cast<size_t>(line)];
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK FindProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<FindState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        // The second stop lies 24 units after the first: a resource text of "70" gives 70 and 94.
        // A text that is no number reads as 0 and falls back to 60 and 84.
        int stops[2] = {_wtoi(Text(IDS_FIND_TAB_STOP).c_str()), _wtoi(Text(IDS_FIND_TAB_STOP).c_str()) + 24};
        if (stops[0] <= 0) stops[0] = 60, stops[1] = 84;
        SendDlgItemMessageW(dialog, IDC_FIND_MATCHES, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops));
        // Uses lParam, since `state` was read before the pointer was stored and is still null
        // here. With no text yet, this empties the box and disables OK.
        ShowMatches(dialog, *reinterpret_cast<FindState*>(lParam));
        return TRUE;  // the focus in the text box
    }
    case WM_COMMAND:
        // Messages can arrive before WM_INITDIALOG has stored the state.
        if (!state) return FALSE;
        switch (LOWORD(wParam)) {
        case IDC_FIND_TEXT:
            if (HIWORD(wParam) == EN_CHANGE) ShowMatches(dialog, *state);
            return TRUE;
        case IDC_FIND_MATCHES:
            if (HIWORD(wParam) == LBN_DBLCLK) Choose(dialog, *state);
            return TRUE;
        case IDOK: Choose(dialog, *state); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}
}  // namespace

std::vector<FoundEntry> EntriesHolding(const std::vector<SearchedList>& lists, const std::wstring& text)
{
    std::vector<FoundEntry> found;
    for (size_t list = 0; list < lists.size(); ++list) {
        // A list without entries to read is skipped but keeps its index: with the first of two
        // lists null, matches in the second still carry list 1.
        if (!lists[list].entries) continue;
        ShownRows rows = RowsToShow(*lists[list].entries, text, ViewOrder{});
        for (int position : rows.positions) found.push_back({list, position});
    }
    return found;
}

std::optional<FoundEntry> ShowFindDialog(HWND owner, const std::vector<SearchedList>& lists)
{
    FindState state;
    state.lists = &lists;
    UiDialogBox(IDD_FIND, owner, FindProc, reinterpret_cast<LPARAM>(&state));
    // Only Choose sets this, so closing the dialog in another way returns nullopt.
    return state.chosen;
}
