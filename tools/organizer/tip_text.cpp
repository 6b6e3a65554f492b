/*
 * Copies the text while counting the characters since the last blank or break; with lineChars 3,
 * "abcde" becomes "abc" and "de", while "abc de" stays whole.
 */
#include "tip_text.h"

std::wstring TipLines(const std::wstring& text, size_t lineChars, size_t fieldChars)
{
    std::wstring cut = text.size() > fieldChars ? text.substr(0, fieldChars) + L"\u2026" : text;
    std::wstring lines;
    size_t run = 0;
    for (wchar_t c : cut) {
        if (c == L' ' || c == L'\t') {
            run = 0;
        } else if (run == lineChars) {
            lines += L"\r\n";
            run = 0;
        }
        if (c != L' ' && c != L'\t') ++run;
        lines += c;
    }
    return lines;
}
