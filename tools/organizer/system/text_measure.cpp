#include "system/text_measure.h"

TextMeasure::TextMeasure(HWND window, HFONT font) : window_(window), dc_(GetDC(window))
{
    if (!dc_) return;
    if (!font && window) font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    old_ = SelectObject(dc_, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
}

TextMeasure::~TextMeasure()
{
    if (!dc_) return;
    SelectObject(dc_, old_);
    ReleaseDC(window_, dc_);
}

int TextMeasure::Width(const std::wstring& text) const
{
    SIZE size = {};
    if (!dc_ || text.empty() || !GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size))
        return 0;
    return size.cx;
}
