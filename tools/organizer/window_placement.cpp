#include "window_placement.h"

#include "platform/reg_key.h"

namespace {
// One value: the WINDOWPLACEMENT record as Windows fills it, restored only when it is whole.
constexpr wchar_t kPlacementValue[] = L"Window placement";
}  // namespace

int RestoreWindowPlacement(HWND window, int show)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kOrganizerKeyPath, 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return show;
    RegKey key(opened);
    WINDOWPLACEMENT placement = {};
    DWORD type = 0, size = sizeof placement;
    if (RegQueryValueExW(key.get(), kPlacementValue, nullptr, &type, reinterpret_cast<BYTE*>(&placement), &size) !=
            ERROR_SUCCESS ||
        type != REG_BINARY || size != sizeof placement || placement.length != sizeof placement)
        return show;
    // A screen that has gone since would leave the window out of sight.
    if (!MonitorFromRect(&placement.rcNormalPosition, MONITOR_DEFAULTTONULL)) return show;
    bool maximized = placement.showCmd == SW_SHOWMAXIMIZED;
    placement.showCmd = SW_HIDE;
    placement.flags = 0;
    SetWindowPlacement(window, &placement);
    return maximized ? SW_SHOWMAXIMIZED : show;
}

void SaveWindowPlacement(HWND window)
{
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(window, &placement)) return;
    HKEY created = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kOrganizerKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                        nullptr, &created, nullptr) != ERROR_SUCCESS)
        return;
    RegKey key(created);
    RegSetValueExW(key.get(), kPlacementValue, 0, REG_BINARY, reinterpret_cast<const BYTE*>(&placement),
                   sizeof placement);
}
