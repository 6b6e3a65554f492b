/*
 * Records how an in-place edit ended by subclassing its edit box. WatchLabelEdit resets the two
 * shared variables, WatchKeys fills them, and LabelEditLeftWith reads the result afterwards; they
 * serve one edit at a time.
 */
#include "label_edit.h"

#include <commctrl.h>

namespace {
constexpr UINT_PTR kLabelEditSubclass = 2;
std::optional<std::wstring> leftWith;
bool finished = false;

std::wstring TextOf(HWND edit)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    return text;
}

LRESULT CALLBACK WatchKeys(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (!finished && message == WM_KEYDOWN && (wParam == VK_ESCAPE || wParam == VK_RETURN)) {
        // The first way of leaving counts: the focus loss that follows Esc must not store a text.
        // The text is read before the key is passed on, while the box still exists.
        finished = true;
        if (wParam == VK_RETURN) leftWith = TextOf(edit);
    } else if (!finished && message == WM_KILLFOCUS) {
        finished = true;
        leftWith = TextOf(edit);
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(edit, WatchKeys, kLabelEditSubclass);
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}
}  // namespace

void WatchLabelEdit(HWND edit)
{
    leftWith.reset();
    finished = false;
    if (edit) SetWindowSubclass(edit, WatchKeys, kLabelEditSubclass, 0);
}

std::optional<std::wstring> LabelEditLeftWith()
{
    return leftWith;
}
