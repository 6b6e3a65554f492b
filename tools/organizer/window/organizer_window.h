// The organizer's main window: a tab per list, each a ListView, the bar that names what
// check found, and the status bar with the entry count and the state of the lock.
#pragma once
#include <windows.h>

inline constexpr wchar_t kOrganizerWindowClass[] = L"FavoOrganizerWindow";

// Registers the class and creates the window, placed where it was last closed, hidden.
// nullptr when it cannot be created.
HWND CreateOrganizerWindow();
// Its keys: accelerators, then Tab between the controls, for the message loop.
bool TranslateOrganizerMessage(HWND window, MSG& message);
