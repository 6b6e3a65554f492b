// How many columns a text takes in a console or terminal with a monospaced font: East Asian
// wide and fullwidth characters (CJK, kana, Hangul syllables, emoji) take two, combining
// marks, format characters and controls none, every other character one. The ranges come
// from the Unicode data (display_width_ranges.h says which version).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// 0, 1 or 2.
size_t DisplayWidth(char32_t codePoint);
// The sum over the text's code points; the text is well-formed UTF-8.
size_t DisplayWidth(std::string_view utf8);

// The longest start of the text that takes at most `columns` columns, with the zero-width
// marks after its last character kept with it (an accent is never cut from its letter). A wide
// character that would straddle the limit is left out whole.
std::string FirstColumns(const std::string& utf8, size_t columns);
