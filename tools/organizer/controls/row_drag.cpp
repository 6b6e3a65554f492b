#include "controls/row_drag.h"

#include <commctrl.h>

#include <algorithm>

#include "controls/drop_place.h"
#include "controls/list_view.h"

namespace {
constexpr UINT_PTR kMarkSubclass = 2;

// The strip of the view that the line above `row` takes; empty when the view has no rows.
RECT MarkRect(HWND view, int row)
{
    RECT rect = {};
    int rows = ListView_GetItemCount(view);
    if (rows == 0 || row < 0) return rect;
    RECT item = {};
    if (!ListView_GetItemRect(view, std::min(row, rows - 1), &item, LVIR_BOUNDS)) return rect;
    int y = row < rows ? item.top : item.bottom;
    int thickness = std::max(2, static_cast<int>(item.bottom - item.top) / 8);
    RECT client;
    GetClientRect(view, &client);
    rect = {client.left, y - thickness / 2 - 1, client.right, y - thickness / 2 + thickness + 1};
    rect.top = std::max<LONG>(rect.top, RowsTop(view));  // never over the header, above the first row
    return rect;
}

int MarkRow(HWND view)
{
    return static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(view, kDropMarkProperty))) - 1;
}

// The ListView draws no insertion line in its report view under every Windows (nor Wine):
// the line is drawn over the rows after each paint, so that a repaint never loses it.
LRESULT CALLBACK PaintMark(HWND view, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    LRESULT result = DefSubclassProc(view, message, wParam, lParam);
    if (message == WM_PAINT) {
        RECT line = MarkRect(view, MarkRow(view));
        InflateRect(&line, 0, -1);  // the strip keeps a pixel of the rows on each side
        if (!IsRectEmpty(&line)) {
            HDC dc = GetDC(view);
            FillRect(dc, &line, GetSysColorBrush(COLOR_WINDOWTEXT));
            ReleaseDC(view, dc);
        }
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(view, PaintMark, kMarkSubclass);
    }
    return result;
}
}  // namespace

void RowDrag::Begin(HWND view, HWND tabs, int otherTab, int row)
{
    End();
    view_ = view;
    tabs_ = tabs;
    otherTab_ = otherTab;
    row_ = row;
    EnableHoverText(view, false);
    SetWindowSubclass(view, PaintMark, kMarkSubclass, 0);
}

DropTarget RowDrag::TargetAt(POINT screen, const ShownRows& shown, size_t listSize, const std::vector<int>& picked,
                             bool listOrder) const
{
    DropTarget target;
    if (!Active()) return target;
    TCHITTESTINFO onTab = {};
    onTab.pt = screen;
    ScreenToClient(tabs_, &onTab.pt);
    if (TabCtrl_HitTest(tabs_, &onTab) == otherTab_) {
        target.onTab = true;
        return target;
    }
    LVHITTESTINFO hit = {};
    hit.pt = screen;
    ScreenToClient(view_, &hit.pt);
    RECT client;
    GetClientRect(view_, &client);
    if (!PtInRect(&client, hit.pt)) return target;
    int over = ListView_HitTest(view_, &hit);
    if (over >= static_cast<int>(shown.positions.size())) over = -1;
    target.to = DropPosition(shown, listSize, row_, over);
    if (target.to >= 0 && listOrder) target.markRow = DropMarkRow(shown, listSize, picked, target.to);
    return target;
}

void RowDrag::Show(const DropTarget& target)
{
    if (!Active()) return;
    SetMark(target.markRow);
    HighlightTab(target.onTab);
}

void RowDrag::End()
{
    if (!Active()) return;
    SetMark(-1);
    HighlightTab(false);
    RemoveWindowSubclass(view_, PaintMark, kMarkSubclass);
    EnableHoverText(view_, true);
    view_ = nullptr;
    row_ = -1;
}

void RowDrag::SetMark(int row)
{
    int was = MarkRow(view_);
    if (row == was) return;
    RECT old = MarkRect(view_, was);
    if (row < 0)
        RemovePropW(view_, kDropMarkProperty);
    else
        SetPropW(view_, kDropMarkProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(row) + 1));
    // The rows repaint the strip of the old line, and the new one is drawn after them.
    if (!IsRectEmpty(&old)) InvalidateRect(view_, &old, TRUE);
    RECT now = MarkRect(view_, row);
    if (!IsRectEmpty(&now)) InvalidateRect(view_, &now, TRUE);
}

void RowDrag::HighlightTab(bool on)
{
    if (on == tabHighlighted_) return;
    tabHighlighted_ = on;
    TabCtrl_HighlightItem(tabs_, otherTab_, on);
}
