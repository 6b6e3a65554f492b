#include "controls/filter_bar.h"
#include "texts/ui_text.h"

#include <commctrl.h>

#include "system/dpi.h"

namespace {
HWND Child(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, DWORD exStyle, int id)
{
    return CreateWindowExW(exStyle, className, text, WS_CHILD | style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}
}  // namespace

bool FilterBar::Create(HWND parent, int labelId, int boxId)
{
    label_ = Child(parent, L"STATIC", ::Text(IDS_FILTER_LABEL).c_str(), SS_LEFT | SS_CENTERIMAGE, 0, labelId);
    box_ = Child(parent, WC_EDITW, L"", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, boxId);
    if (!label_ || !box_) return false;
    SendMessageW(box_, EM_SETCUEBANNER, TRUE,
                 reinterpret_cast<LPARAM>(::Text(IDS_FILTER_CUE).c_str()));
    return true;
}

void FilterBar::SetFont(HFONT font)
{
    for (HWND control : {label_, box_}) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void FilterBar::Open()
{
    open_ = true;
    ShowWindow(label_, SW_SHOW);
    ShowWindow(box_, SW_SHOW);
    SetFocus(box_);
    SendMessageW(box_, EM_SETSEL, 0, -1);
}

bool FilterBar::Close()
{
    if (!open_) return false;
    open_ = false;
    SetWindowTextW(box_, L"");
    ShowWindow(label_, SW_HIDE);
    ShowWindow(box_, SW_HIDE);
    return true;
}

std::wstring FilterBar::Text() const
{
    if (!open_) return L"";
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(box_)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(box_, text.data(), static_cast<int>(text.size()))));
    return text;
}

int FilterBar::Place(const RECT& area, UINT dpi)
{
    if (!open_) return 0;
    int height = Scaled(24, dpi), labelWidth = Scaled(44, dpi);
    MoveWindow(label_, area.left, area.top, labelWidth, height, TRUE);
    MoveWindow(box_, area.left + labelWidth, area.top + Scaled(1, dpi), area.right - area.left - labelWidth,
               height - Scaled(2, dpi), TRUE);
    return height + Scaled(4, dpi);
}

bool FilterBar::KeepsKey(const MSG& message) const
{
    if (!open_ || message.hwnd != box_ || message.message != WM_KEYDOWN) return false;
    bool control = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
    if (alt) return false;
    switch (message.wParam) {
    case VK_DELETE: case VK_BACK: case VK_HOME: case VK_END: case VK_LEFT: case VK_RIGHT: return true;
    case 'A': case 'C': case 'V': case 'X': case 'Z': return control;
    default: return !control && message.wParam >= '0' && message.wParam <= 'Z';
    }
}
