// Where the main window was and how big, kept under the organizer's own key
// HKCU\Software\Halvoreth\FavoOrganizer, beside the lists and never below their key.
#pragma once
#include <windows.h>

inline constexpr wchar_t kOrganizerKeyPath[] = L"Software\\Halvoreth\\FavoOrganizer";

// Puts the hidden window where it was last closed, moved and shrunk as needed to lie on the
// work area of today's monitors. Returns how to show it: maximized if it was,
// else `show`.
int RestoreWindowPlacement(HWND window, int show);
void SaveWindowPlacement(HWND window);
