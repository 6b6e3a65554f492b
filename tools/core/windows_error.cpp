/*
 * Asks Windows for an error's message, in English first, and trims it to fit inside a sentence.
 */
#include "windows_error.h"

#include "utf8.h"

std::string WindowsErrorText(DWORD error)
{
    // With ALLOCATE_BUFFER Windows stores the address of its own buffer here, which must be
    // released with LocalFree once the text is copied.
    wchar_t* text = nullptr;
    DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                  reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    if (!length || !text) {
        // A system without English messages gives its own language's.
        length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                    FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, error, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    }
    std::wstring wide = length && text ? std::wstring(text, length) : std::wstring();
    if (text) LocalFree(text);
    while (!wide.empty() && (iswspace(wide.back()) || wide.back() == L'.')) wide.pop_back();
    // A message of nothing but spaces and full stops ends up empty too.
    if (wide.empty()) return "Windows reported an error it has no words for (code " + std::to_string(error) + ")";
    // Only a capital followed by a small letter is lowered, so "The pipe" becomes "the pipe" while
    // an abbreviation in capitals keeps its form.
    if (wide.size() > 1 && iswupper(wide[0]) && iswlower(wide[1])) wide[0] = towlower(wide[0]);
    return Utf8FromWide(wide);
}
