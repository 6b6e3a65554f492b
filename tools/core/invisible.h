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
