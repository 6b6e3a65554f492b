/*
 * A system key press other than Alt sets a flag; the next release of Alt reports and clears it, so
 * a later tap of Alt alone is not swallowed.
 */
#include "window/alt_shortcut.h"

namespace {
bool IsAlt(WPARAM key)
{
    return key == VK_MENU || key == VK_LMENU || key == VK_RMENU;
}
}  // namespace

bool AltShortcutRelease::Swallow(const MSG& message)
{
    if ((message.message != WM_SYSKEYUP && message.message != WM_KEYUP) || !IsAlt(message.wParam)) return false;
    bool swallow = shortcutWhileAltDown_;
    shortcutWhileAltDown_ = false;
    return swallow;
}

void AltShortcutRelease::Taken(const MSG& message)
{
    // A shortcut with Alt comes as a system key press.
    if (message.message == WM_SYSKEYDOWN && !IsAlt(message.wParam)) shortcutWhileAltDown_ = true;
}
