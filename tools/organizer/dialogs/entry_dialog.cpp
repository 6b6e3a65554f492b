/*
 * One table, kFields, ties each edit control and its check box to a member of FavoEntry, and the
 * same loops over it fill, enable and read the dialog. AskForEntry keeps a DialogState on its
 * stack and passes its address to the dialog procedure, which stores it with the window and writes
 * the entry back only on OK. Each change of a text or a box enables the fields anew and rebuilds
 * the code page line from what the controls hold at that moment. CodePageWarningText works on a
 * plain entry, so it can be used without the dialog.
 */
#include "dialogs/entry_dialog.h"
#include "texts/ui_text.h"

#include "core/codepage_warning.h"
#include "texts/codepage_words.h"
#include "core/utf8.h"
#include "system/dpi.h"
#include "texts/entry_rules.h"
#include "window/resource_ids.h"
#include "system/text_measure.h"

namespace {
// The pointer to member lets one loop reach each text of an entry; a new text needs a row in the
// table and its controls in the dialog, and no new branch here.
struct Field {
    int edit;
    int box;  // 0 for the Name, which always holds a text
    std::optional<std::string> FavoEntry::*text;
};
constexpr Field kFields[] = {
    {IDC_NAME, 0, &FavoEntry::name},
    {IDC_CABIPATH, IDC_HAS_CABIPATH, &FavoEntry::cabiPath},
    {IDC_PATH, IDC_HAS_PATH, &FavoEntry::path},
    {IDC_URL, IDC_HAS_URL, &FavoEntry::url},
    {IDC_TAG, IDC_HAS_TAG, &FavoEntry::tag},
};

// Lives in AskForEntry while the dialog runs. The entry is the start value at first and the answer
// after OK.
struct DialogState {
    TitleParts title;
    FavoEntry entry;
};

// The dialog's title with the entry's name cut so that it fits the caption, measured with the
// caption's font between the frame's edges, less the close button and a margin each side.
void ShowTitle(HWND dialog, const TitleParts& title)
{
    UINT dpi = WindowDpi(dialog);
    RECT frame;
    GetWindowRect(dialog, &frame);
    int room = (frame.right - frame.left) - 2 * SystemMetric(SM_CXDLGFRAME, dpi) - SystemMetric(SM_CXSIZE, dpi) -
               SystemMetric(SM_CXSMICON, dpi) - Scaled(8, dpi);
    HFONT font = CreateCaptionFont(dpi);
    std::wstring shown;
    {
        // The inner block ends the measuring before the font it was given is deleted.
        TextMeasure measure(nullptr, font);
        shown = TitleCutToFit(title, [&](const std::wstring& text) { return measure.Width(text) <= room; });
    }
    if (font) DeleteObject(font);
    SetWindowTextW(dialog, shown.c_str());
}

// A field whose box is cleared has no text: its box is disabled, keeping what it held for when
// the box is checked again.
void EnableFields(HWND dialog)
{
    for (const Field& field : kFields)
        if (field.box) EnableWindow(GetDlgItem(dialog, field.edit), IsDlgButtonChecked(dialog, field.box) == BST_CHECKED);
}

std::wstring EditText(HWND dialog, int id)
{
    HWND edit = GetDlgItem(dialog, id);
    // The length leaves out the closing NUL, so the buffer has one character more. It may also be
    // larger than the text, so the count GetWindowTextW returns sets the final size; an empty
    // control gives an empty string.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Reads the controls as they stand. A cleared box leaves its member without a value, whatever the
// disabled edit still holds, while a checked box over an empty edit gives an empty text. The
// number has no control, so the caller passes it through.
FavoEntry EntryOfDialog(HWND dialog, long number)
{
    FavoEntry entry;
    entry.number = number;
    for (const Field& field : kFields)
        if (!field.box || IsDlgButtonChecked(dialog, field.box) == BST_CHECKED)
            entry.*field.text = Utf8FromWide(EditText(dialog, field.edit));
    return entry;
}

// Goes by the typed texts, not by the entry in DialogState, which stays at its start value until
// OK.
void ShowWarning(HWND dialog, long number)
{
    SetDlgItemTextW(dialog, IDC_CODEPAGE_WARNING, CodePageWarningText(EntryOfDialog(dialog, number)).c_str());
}

INT_PTR CALLBACK EntryDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        state = reinterpret_cast<DialogState*>(lParam);
        // Stored before the fields are filled: setting an edit's text can send EN_CHANGE at once,
        // and that branch reads the state through this pointer.
        SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
        ShowTitle(dialog, state->title);
        for (const Field& field : kFields) {
            const std::optional<std::string>& text = state->entry.*field.text;
            SetDlgItemTextW(dialog, field.edit, text ? WideFromUtf8(*text).c_str() : L"");
            // Set from the optional, not from the length: an empty text must show a checked box,
            // and the EN_CHANGE branch checks a box only for a text that is not empty.
            if (field.box) CheckDlgButton(dialog, field.box, text ? BST_CHECKED : BST_UNCHECKED);
        }
        EnableFields(dialog);
        ShowWarning(dialog, state->entry.number);
        HWND name = GetDlgItem(dialog, IDC_NAME);
        SetFocus(name);
        // Selects the whole name, so that typing replaces it.
        SendMessageW(name, EM_SETSEL, 0, -1);
        return FALSE;  // the focus is set
    }
    case WM_COMMAND: {
        int id = LOWORD(wParam), code = HIWORD(wParam);
        if (id == IDOK) {
            // Refused with the dialog kept open: nothing typed is lost.
            if (auto refused = RefusedName(EditText(dialog, IDC_NAME))) {
                MessageBoxW(dialog, refused->c_str(), Text(IDS_TITLE).c_str(), MB_OK | MB_ICONWARNING);
                SetFocus(GetDlgItem(dialog, IDC_NAME));
                return TRUE;
            }
        }
        if (id == IDOK || id == IDCANCEL) {
            // On Cancel the entry keeps its start value, which AskForEntry then does not return.
            if (id == IDOK) state->entry = EntryOfDialog(dialog, state->entry.number);
            EndDialog(dialog, id);
            return TRUE;
        }
        if (code == EN_CHANGE) {
            // A text put into a field gives it a text (the user types only into enabled ones;
            // a paste or another program's WM_SETTEXT reaches the others too).
            for (const Field& field : kFields)
                if (field.edit == id && field.box && GetWindowTextLengthW(GetDlgItem(dialog, id)) > 0)
                    CheckDlgButton(dialog, field.box, BST_CHECKED);
            // Must follow the loop above, since it takes each edit's state from its box. Emptying
            // a field leaves its box checked: the text is then empty, not absent.
            EnableFields(dialog);
            ShowWarning(dialog, state->entry.number);
            return TRUE;
        }
        if (code == BN_CLICKED) {
            EnableFields(dialog);
            ShowWarning(dialog, state->entry.number);
            return TRUE;
        }
        return FALSE;
    }
    default: return FALSE;
    }
}
}  // namespace

std::optional<FavoEntry> AskForEntry(HWND owner, const TitleParts& title, const FavoEntry& start)
{
    DialogState state{title, start};
    INT_PTR answer = UiDialogBox(IDD_ENTRY, owner, EntryDialogProc,
                                     reinterpret_cast<LPARAM>(&state));
    // Any answer other than IDOK counts as cancelled.
    if (answer != IDOK) return std::nullopt;
    return state.entry;
}

TitleParts EditTitle(const FavoEntry& entry)
{
    return {Text(IDS_EDIT_TITLE_BEFORE, {std::to_wstring(entry.number)}), WideFromUtf8(entry.name.value_or("")),
            Text(IDS_EDIT_TITLE_AFTER)};
}


// Goes through the entry's texts in the order of kEntryFields and skips those without a value. A
// character that changes in both the name and the URL is named once, since a phrase already in the
// line is not added again; a cut at a NUL is reported for each field, with the field's name.
std::wstring CodePageWarningText(const FavoEntry& entry)
{
    const std::wstring separator = Text(IDS_LIST_SEPARATOR);
    std::wstring changes;
    for (const EntryField& field : kEntryFields) {
        const std::optional<std::string>& text = entry.*field.text;
        if (!text) continue;
        std::optional<TextChange> change = PredictTextChange(*text);
        if (!change) continue;
        for (const CharacterChange& character : change->changes) {
            std::wstring one = CharacterChangeText(character);
            // The separator goes in only before a second or later item, so the list neither starts
            // nor ends with one.
            if (changes.find(one) == std::wstring::npos) changes += (changes.empty() ? L"" : separator) + one;
        }
        if (change->cutAtNul)
            changes += (changes.empty() ? L"" : separator) + Text(IDS_CODEPAGE_NUL, {WideFromUtf8(field.valueName)});
    }
    if (changes.empty()) return L"";
    return Text(IDS_CODEPAGE_WARNING, {std::to_wstring(WriteCodePageNumber()), changes});
}
