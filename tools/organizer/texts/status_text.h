// What the status bar says: how many entries the list holds, and who holds the write lock.
#pragma once
#include <string>

std::wstring EntryCountText(size_t readable, size_t unreadable);
// The title of the tab of the main list (index 0) or the other one, with its entry count.
std::wstring TabTitle(int index, size_t entries);

// "Lock: free", "Lock: held by favo (process 1234): add main x --hold", or "Lock: held by
// another program"; a lock that cannot be probed says so.
std::wstring LockStateText();
