// The dialog that asks for an entry's five texts, for Add and Edit. A check box beside each
// text but the Name tells a text (even an empty one) from no text; a field whose box is
// cleared is disabled. While the user types, a line names the characters that the current
// code page will not store as they are. A long name in the title is cut to fit.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "core/entry.h"
#include "texts/title_cut.h"

// The entry as given, or nullopt when the user cancelled. `start` fills the fields; the name
// part of `title` is cut when the whole title would not fit the caption.
std::optional<FavoEntry> AskForEntry(HWND owner, const TitleParts& title, const FavoEntry& start);
// "Edit entry 2 ("Name")", its name the part that may be cut.
TitleParts EditTitle(const FavoEntry& entry);

// The line that names what the code page will change in the entry's texts; "" when nothing.
std::wstring CodePageWarningText(const FavoEntry& entry);
