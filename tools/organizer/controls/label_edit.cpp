#include "controls/label_edit.h"

#include <commctrl.h>

namespace {
constexpr UINT_PTR kLabelEditSubclass = 2;

std::wstring TextOf(HWND edit)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    return text;
}

LRESULT CALLBACK WatchKeys(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    LabelEditEnd& end = *reinterpret_cast<LabelEditEnd*>(data);
    if (!end.finished && message == WM_KEYDOWN && (wParam == VK_ESCAPE || wParam == VK_RETURN)) {
        end.finished = true;
        if (wParam == VK_RETURN) end.leftWith = TextOf(edit);
    } else if (!end.finished && message == WM_KILLFOCUS) {
        end.finished = true;
        end.leftWith = TextOf(edit);
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(edit, WatchKeys, kLabelEditSubclass);
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}
}  // namespace

void WatchLabelEdit(HWND edit, LabelEditEnd& end)
{
    end = LabelEditEnd{};
    if (edit) SetWindowSubclass(edit, WatchKeys, kLabelEditSubclass, reinterpret_cast<DWORD_PTR>(&end));
}
