// Characters that show as nothing, or as nothing of their own: controls, spaces other than
// the plain one, zero-width and format characters (U+200B, U+2028, U+FEFF, ...), and
// combining marks, which only change the character before them. Output names them by code
// point, since quoting them shows nothing a reader can tell apart.
#pragma once
#include <string>

bool IsInvisible(char32_t codePoint);
bool IsCombiningMark(char32_t codePoint);

// "U+2028", "U+1D173".
std::string CodePointName(char32_t codePoint);

// The code points of a UTF-8 text that is known to be well formed (one from Windows'
// conversions or checked input); a broken byte is taken as it is.
std::u32string CodePointsOf(const std::string& utf8);
std::string Utf8OfCodePoint(char32_t codePoint);
