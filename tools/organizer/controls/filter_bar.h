// The filter: a box above the list, opened with Ctrl+F, that narrows the rows to the entries
// holding its text. Esc in it clears it and puts it away; F3 goes to the next row.
#pragma once
#include <windows.h>

#include <string>

class FilterBar {
public:
    bool Create(HWND parent, int labelId, int boxId);
    void SetFont(HFONT font);
    // Shows the box and puts the keyboard in it, its text selected.
    void Open();
    // Empties and hides it; true when it was open.
    bool Close();
    bool open() const { return open_; }
    HWND box() const { return box_; }
    std::wstring Text() const;
    // Places it at the top of `area` when it is open and returns the height it takes.
    int Place(const RECT& area, UINT dpi);
    // True for a key that the box itself uses while it has the keyboard (Delete, Ctrl+C ...),
    // which the window's own keys must not take.
    bool KeepsKey(const MSG& message) const;

private:
    HWND label_ = nullptr;
    HWND box_ = nullptr;
    bool open_ = false;
};
