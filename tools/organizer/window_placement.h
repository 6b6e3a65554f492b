// Where the main window was and how big, kept under the organizer's own key
// HKCU\Software\Halvoreth\FavoOrganizer, beside the lists and never below their key.
#pragma once
#include <windows.h>

inline constexpr wchar_t kOrganizerKeyPath[] = L"Software\\Halvoreth\\FavoOrganizer";

// Puts the hidden window where it was last closed, if that place is still on a screen;
// otherwise leaves it where it was created. Returns how to show it: maximized if it was,
// else `show`.
int RestoreWindowPlacement(HWND window, int show);
void SaveWindowPlacement(HWND window);
