// Alt+Up and Alt+Down are shortcuts (accelerators). The accelerator takes the arrow's key
// press, so the default window procedure sees Alt go down and come up with nothing between,
// as if Alt had been tapped alone, and makes the menu bar active: the next Down would open
// the File menu instead of moving the selection. This drops that one release of Alt.
#pragma once
#include <windows.h>

class AltShortcutRelease {
public:
    // True when `message` is the release of an Alt whose key press served a shortcut: drop it.
    bool Swallow(const MSG& message);
    // Call when an accelerator took `message`.
    void Taken(const MSG& message);

private:
    bool shortcutWhileAltDown_ = false;
};
