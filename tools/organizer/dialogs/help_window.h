// F1's help window (the keys, and what "no text" is) and the About box (the organizer's
// version and that of the Quentil.dll it loaded).
#pragma once
#include <windows.h>

#include <string>

void ShowHelp(HWND owner);
void ShowAbout(HWND owner);

// The About box's text.
std::wstring AboutText();
