#include "system/window_placement.h"

#include "platform/reg_key.h"
#include "system/window_fit.h"

namespace {
// One value: the WINDOWPLACEMENT record as Windows fills it, restored only when it is whole.
constexpr wchar_t kPlacementValue[] = L"Window placement";

bool ReadSavedPlacement(WINDOWPLACEMENT& placement)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kOrganizerKeyPath, 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return false;
    RegKey key(opened);
    DWORD type = 0, size = sizeof placement;
    return RegQueryValueExW(key.get(), kPlacementValue, nullptr, &type, reinterpret_cast<BYTE*>(&placement), &size) ==
               ERROR_SUCCESS &&
           type == REG_BINARY && size == sizeof placement && placement.length == sizeof placement;
}
}  // namespace

int RestoreWindowPlacement(HWND window, int show)
{
    WINDOWPLACEMENT placement = {};
    bool saved = ReadSavedPlacement(placement);
    if (!saved) {
        // The size it was created with can be too large for a small screen too.
        placement = WINDOWPLACEMENT{};
        placement.length = sizeof placement;
        if (!GetWindowPlacement(window, &placement)) return show;
    }
    // The monitors may have changed since: a smaller or a missing one would leave the window,
    // or its edges, out of sight.
    placement.rcNormalPosition = FitOntoWorkArea(placement.rcNormalPosition);
    bool maximized = saved && placement.showCmd == SW_SHOWMAXIMIZED;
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
