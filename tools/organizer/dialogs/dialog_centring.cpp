/*
 * A CBT hook on the calling thread sees each window about to be activated, picks the dialogs with
 * a usable owner that carry no mark yet, marks them and hands them to CentreOnOwner. The mark is a
 * property on the window itself, so the hook keeps no list of its own. The constructor sets the
 * hook and the destructor removes it, so the object must live as long as dialogs are to be
 * centred.
 */
#include "dialogs/dialog_centring.h"

#include "system/window_fit.h"

namespace {
// Set on a dialog once centred: the user may move it, and it becomes active again after
// each box it opens.
constexpr wchar_t kCentredProperty[] = L"FavoOrganizer centred";

bool IsDialog(HWND window)
{
    // A longer class name is cut to 15 characters, which still cannot equal the six of the
    // system's dialog class.
    wchar_t name[16] = L"";
    return GetClassNameW(window, name, 16) && lstrcmpW(name, L"#32770") == 0;
}

LRESULT CALLBACK OnActivate(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        HWND window = reinterpret_cast<HWND>(wParam);
        HWND owner = GetWindow(window, GW_OWNER);
        // An owner that is hidden or minimised has no useful place on the screen; the dialog then
        // stays unmarked, so a later activation can still centre it.
        if (owner && IsWindowVisible(owner) && !IsIconic(owner) && IsDialog(window) &&
            !GetPropW(window, kCentredProperty)) {
            SetPropW(window, kCentredProperty, reinterpret_cast<HANDLE>(1));
            CentreOnOwner(window, owner);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
}  // namespace

DialogCentring::DialogCentring()
    : hook_(SetWindowsHookExW(WH_CBT, OnActivate, nullptr, GetCurrentThreadId()))
{
}

DialogCentring::~DialogCentring()
{
    if (hook_) UnhookWindowsHookEx(hook_);
}

void CentreOnOwner(HWND dialog, HWND owner)
{
    RECT around, box;
    if (!GetWindowRect(owner, &around) || !GetWindowRect(dialog, &box)) return;
    LONG width = box.right - box.left, height = box.bottom - box.top;
    // An owner from 100 to 900 and a dialog 300 wide give 100 + (800 - 300) / 2 = 350. A dialog
    // wider than its owner gets a negative offset, hence the fitting below.
    LONG left = around.left + (around.right - around.left - width) / 2;
    LONG top = around.top + (around.bottom - around.top - height) / 2;
    RECT centred = {left, top, left + width, top + height};
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor))
        centred = FitInto(centred, monitor.rcWork);
    SetWindowPos(dialog, nullptr, centred.left, centred.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
