/*
 * Turns an unhurried second click on the Name of the one selected row into a rename in place. The
 * state lives in the caller's SlowClick: the press notes a candidate row, the release on the same
 * Name arms a timer for the double-click time, and the timer begins the edit if focus and
 * selection still hold. The watcher keeps a bare pointer to that SlowClick, so it must live as
 * long as the view.
 */
#include "controls/slow_click.h"

#include <commctrl.h>
#include <windowsx.h>

#include "controls/message_watch.h"

namespace {
constexpr UINT_PTR kSlowClickSubclass = 3;
constexpr UINT_PTR kSlowClickTimer = 0x51c;

// The row whose Name is at `lParam`'s point of the view's client area; -1 for none.
int NameAt(HWND view, LPARAM lParam)
{
    LVHITTESTINFO hit = {};
    hit.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    int row = ListView_SubItemHitTest(view, &hit);
    // Subitem 0 is the ListView's label, the one text its in-place edit works on.
    return row >= 0 && hit.iSubItem == 0 && (hit.flags & LVHT_ONITEM) ? row : -1;
}

// The row when it is the one row selected, else -1.
int SoleSelected(HWND view, int row)
{
    bool sole = row >= 0 && ListView_GetSelectedCount(view) == 1 &&
                (ListView_GetItemState(view, row, LVIS_SELECTED) & LVIS_SELECTED);
    return sole ? row : -1;
}

void Cancel(HWND view, SlowClick& click)
{
    if (click.due >= 0) KillTimer(view, kSlowClickTimer);
    click.due = -1;
}

LRESULT CALLBACK WatchClicks(HWND view, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    SlowClick& click = *reinterpret_cast<SlowClick*>(data);
    switch (message) {
    case WM_LBUTTONDOWN:
        Cancel(view, click);
        // Looked up before the message is passed on, as the ListView then selects the clicked row
        // itself: a first click on an unselected row gives -1 here.
        click.pressed = wParam & (MK_CONTROL | MK_SHIFT) ? -1 : SoleSelected(view, NameAt(view, lParam));
        break;
    case WM_LBUTTONUP: {
        int pressed = click.pressed;
        click.pressed = -1;
        LRESULT result = PassMessageOn(view, message, wParam, lParam);
        // Not after a drag, which takes the button's going up away from the view.
        if (pressed >= 0 && NameAt(view, lParam) == pressed) {
            click.due = pressed;
            SetTimer(view, kSlowClickTimer, GetDoubleClickTime(), nullptr);
        }
        return result;
    }
    case WM_TIMER:
        if (wParam != kSlowClickTimer) break;
        if (int row = click.due; row >= 0) {
            // A timer set by SetTimer fires again until it is killed, so it is stopped before the
            // edit begins; `row` still holds the number that Cancel clears.
            Cancel(view, click);
            if (GetFocus() == view && SoleSelected(view, row) >= 0) EditNameInPlace(view, row);
        }
        return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KILLFOCUS:
    case WM_NCDESTROY: click.pressed = -1; Cancel(view, click); break;
    default: break;
    }
    return PassMessageOn(view, message, wParam, lParam);
}
}  // namespace

void WatchSlowClicks(HWND view, SlowClick& click)
{
    WatchMessages(view, WatchClicks, kSlowClickSubclass, reinterpret_cast<DWORD_PTR>(&click));
}

HWND EditNameInPlace(HWND view, int row)
{
    LONG_PTR style = GetWindowLongPtrW(view, GWL_STYLE);
    SetWindowLongPtrW(view, GWL_STYLE, style | LVS_EDITLABELS);
    HWND box = ListView_EditLabel(view, row);
    SetWindowLongPtrW(view, GWL_STYLE, style & ~LVS_EDITLABELS);
    return box;
}
