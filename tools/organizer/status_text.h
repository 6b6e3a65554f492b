// What the status bar says: how many entries the list holds, and who holds the write lock.
#pragma once
#include <windows.h>

#include <string>

std::wstring EntryCountText(size_t readable, size_t unreadable);
// The title of the tab of the main list (index 0) or the other one, with its entry count.
std::wstring TabTitle(int index, size_t entries);

// "Lock: free", "Lock: held by favo (process 1234): add main x --hold", or "Lock: held by
// another program"; a lock that cannot be probed says so.
std::wstring LockStateText();

// Sets a part of a status bar when its text differs: setting it repaints it, which a timer
// that sets the same text again and again would do for nothing.
void SetStatusPart(HWND status, int part, const std::wstring& text);
// The same for the first of the two parts, which is made as wide as its text needs and at least
// `least` pixels, so that a long count is not cut.
void SetFirstStatusPart(HWND status, const std::wstring& text, int least);
// Makes the first part fit its text again, after a change of the bar's font or the DPI.
void FitFirstStatusPart(HWND status, int least);
