// What the code page does to a text, in the window's words: each character with its code point
// beside it (the font may lack it) and what the list will hold instead ("Ω (U+03A9) as O"), and
// the warning after an edit that stored such a text (core/codepage_warning.h).
#pragma once
#include <string>

#include "core/codepage_warning.h"

// "Ω (U+03A9) as O", "Ω (U+03A9) as nothing".
std::wstring CharacterChangeText(const CharacterChange& change);
// "entry 2, URL: Ω (U+03A9) as O, … (stored in code page 1252)".
std::wstring TextWarningText(const TextWarning& warning);
