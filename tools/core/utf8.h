// UTF-8 (the encoding of the tools' texts, arguments and JSON files) to and from UTF-16
// (Windows').
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

// The code points of a UTF-8 text that is known to be well formed (one from Windows'
// conversions or checked input); a broken byte is taken as it is.
std::u32string CodePointsOf(const std::string& utf8);
std::string Utf8OfCodePoint(char32_t codePoint);
