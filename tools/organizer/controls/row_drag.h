// Dragging rows of a list's view. While the button is held the view's hover text stays
// hidden (it would cover the rows and tell of the row under the mouse, not of those dragged),
// a line between the rows shows where the rows would land, and the other list's tab is
// highlighted when they would go there. Ending the drag (dropped, or Esc) takes it all away.
#pragma once
#include <windows.h>

#include <cstddef>
#include <vector>

#include "window/shown_rows.h"

// The view's property that holds the row above which the line is drawn, plus 1 (the row
// count plus 1 for below the last row); none while no line is shown. Tests read it.
inline constexpr wchar_t kDropMarkProperty[] = L"FavoOrganizer drop mark";

// Where rows let go at a point would go.
struct DropTarget {
    bool onTab = false;  // the other list's tab: copied (moved with Shift) to that list
    int to = -1;         // else the list position they move to; -1 for nowhere
    int markRow = -1;    // the shown row above which the line goes; -1 for none
};

class RowDrag {
public:
    RowDrag() = default;
    RowDrag(const RowDrag&) = delete;
    RowDrag& operator=(const RowDrag&) = delete;
    ~RowDrag() { End(); }

    // The drag of shown row `row` of `view` begins; `otherTab` is the index of the other list's tab.
    void Begin(HWND view, HWND tabs, int otherTab, int row);
    bool Active() const { return view_ != nullptr; }

    // Where rows let go at `screen` would go: the view shows `shown` of a list of `listSize`
    // entries, of which those at `picked` are dragged; `listOrder` when it shows the list's
    // order (else rows are not moved, and no line is shown).
    DropTarget TargetAt(POINT screen, const ShownRows& shown, size_t listSize, const std::vector<int>& picked,
                        bool listOrder) const;
    // Shows `target`: its line, or its tab highlighted.
    void Show(const DropTarget& target);
    void End();

private:
    void SetMark(int row);
    void HighlightTab(bool on);

    HWND view_ = nullptr;
    HWND tabs_ = nullptr;
    int otherTab_ = -1;
    int row_ = -1;
    bool tabHighlighted_ = false;
};
