// The status bar's two parts, each set only when its text changes.
#pragma once
#include <windows.h>

#include <string>

// Sets a part of a status bar when its text differs: setting it repaints it, which a timer
// that sets the same text again and again would do for nothing.
void SetStatusPart(HWND status, int part, const std::wstring& text);
// The same for the first of the two parts, which is made as wide as its text needs and at least
// `least` pixels, so that a long count is not cut.
void SetFirstStatusPart(HWND status, const std::wstring& text, int least);
// Makes the first part fit its text again, after a change of the bar's font or the DPI.
void FitFirstStatusPart(HWND status, int least);
