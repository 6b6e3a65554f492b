// A value of an entry that another program stored as something else than text (a REG_DWORD
// Name) reads through the library as the bytes of a number taken for characters: a box glyph.
// The rows show it readably instead; what the library reads stays as it is for export.
#pragma once
#include <optional>

#include "core/list_registry.h"
#include "window/shown_rows.h"

// "(not text: the number 5)", "(not text: REG_BINARY, 4 bytes)".
std::wstring NotTextShown(const StoredValue& value);

// Gives each shown entry's text whose value in `key` is not REG_SZ the words of NotTextShown.
void ShowTextsNotStoredAsText(ShownRows& shown, const std::optional<StoredKey>& key);
