// The dialog that asks for an entry's five texts, for Add and Edit. A check box beside each
// text but the Name tells a text (even an empty one) from no text. While the user types, a
// line names the characters that the current code page will not store as they are.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "core/entry.h"

// The entry as given, or nullopt when the user cancelled. `start` fills the fields.
std::optional<FavoEntry> AskForEntry(HWND owner, const std::wstring& title, const FavoEntry& start);

// The line that names what the code page will change in the entry's texts; "" when nothing.
std::wstring CodePageWarningText(const FavoEntry& entry);
