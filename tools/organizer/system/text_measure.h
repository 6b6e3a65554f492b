// How wide texts are in a window's font, or in a font of one's own (a caption's, say), in
// pixels: a DC held with the font selected for as many texts as there are to measure.
#pragma once
#include <windows.h>

#include <string>

class TextMeasure {
public:
    // In `window`'s own font (WM_GETFONT; the system's GUI font when it has none), or in `font`.
    explicit TextMeasure(HWND window, HFONT font = nullptr);
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    // 0 for an empty text, and when the DC could not be had.
    int Width(const std::wstring& text) const;

private:
    HWND window_;
    HDC dc_;
    HGDIOBJ old_ = nullptr;
};
