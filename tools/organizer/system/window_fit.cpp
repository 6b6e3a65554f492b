#include "system/window_fit.h"

#include <algorithm>

RECT FitInto(const RECT& window, const RECT& work)
{
    LONG width = std::min(window.right - window.left, work.right - work.left);
    LONG height = std::min(window.bottom - window.top, work.bottom - work.top);
    // Moved back from the far edges first, then onto the near ones: the title bar stays on the
    // screen when nothing else can.
    LONG left = std::max(std::min(window.left, work.right - width), work.left);
    LONG top = std::max(std::min(window.top, work.bottom - height), work.top);
    return RECT{left, top, left + width, top + height};
}

namespace {
// Workspace coordinates start at the top left of the primary monitor's work area.
POINT WorkspaceOrigin()
{
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info)) return POINT{0, 0};
    return POINT{info.rcWork.left - info.rcMonitor.left, info.rcWork.top - info.rcMonitor.top};
}
}  // namespace

RECT FitOntoWorkArea(const RECT& normalPosition)
{
    POINT origin = WorkspaceOrigin();
    RECT screen = normalPosition;
    OffsetRect(&screen, origin.x, origin.y);
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromRect(&screen, MONITOR_DEFAULTTONEAREST), &info)) return normalPosition;
    RECT fitted = FitInto(screen, info.rcWork);
    OffsetRect(&fitted, -origin.x, -origin.y);
    return fitted;
}
