// What the status bar says once an action is done, in a short sentence that the next
// action's replaces and the next edit clears: "Copied 3 entries to the clipboard. ". Each
// ends in ". ", as the state of the lock follows it in the same part.
#pragma once
#include <optional>

#include "core/entry.h"
#include "texts/ui_text.h"
#include <string>
#include <vector>

// The longest name or file name shown, in columns (a wide character takes two): a longer one
// is cut with "…", so that a menu item or the status bar keeps a sensible width.
inline constexpr size_t kShownNameColumns = 32;

// A Name as the words about an edit show it: between quotes, cut with "…" when long, a line
// break or tab as a blank; "(no text)" for no text; one of NotTextName as its row shows it.
std::wstring QuotedName(const std::optional<std::string>& name);
// The words a row shows for a Name that the list holds as something other than text ("(not
// text: the number 5)"), as a Name to carry to the words about an edit, which show them as the
// row does, without quotes, rather than the characters the library reads. (A Name read as text
// is UTF-8, which never holds the byte 0xFF that marks these.)
std::string NotTextName(const std::wstring& shown);
// The entries of those Names: "“Charlie”" for one, "3 entries" for more, "no entries".
std::wstring EntriesWords(const std::vector<std::optional<std::string>>& names);
// "entry 2 (“B”)": its number and its Name as QuotedName shows it.
std::wstring EntryWords(const FavoEntry& entry);
// A file name cut as a Name is, without quotes.
std::wstring ShownFileName(const std::wstring& fileName);
// The last part of a path: "favorites.json" of "C:\Users\me\favorites.json".
std::wstring FileNameOf(const std::wstring& path);

// The string `done` with %1 the entries' words and %2 `other` ("Copied “Alpha” to the main
// list. "): DoneText(IDS_COPIED_TO_LIST, names, ListWords(1)).
std::wstring DoneText(UINT done, const std::vector<std::optional<std::string>>& names, const std::wstring& other = L"");
// The list's name in sentences: "main", "other" in English.
std::wstring ListWords(int list);
// "Imported 12 entries from favorites.json. ", or with `replace` "Replaced the list with 12
// entries from favorites.json. ".
std::wstring ImportedText(size_t entries, const std::wstring& fileName, bool replace);
// "Exported 12 entries to favorites.json. ".
std::wstring ExportedText(size_t entries, const std::wstring& fileName);
