#include "command_line_words.h"

namespace {
bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}
}  // namespace

std::vector<std::wstring> CommandLineWords(std::wstring_view line)
{
    std::vector<std::wstring> words;
    size_t at = 0;
    // The program's name follows rules of its own: no backslash is special in it.
    std::wstring program;
    if (at < line.size() && line[at] == L'"') {
        ++at;
        while (at < line.size() && line[at] != L'"') program += line[at++];
        if (at < line.size()) ++at;
    } else {
        while (at < line.size() && !IsBlank(line[at])) program += line[at++];
    }
    words.push_back(program);
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at >= line.size()) return words;

    std::wstring word;
    size_t backslashes = 0;
    int quotes = 0;  // 1 inside a quoted part
    while (at < line.size()) {
        wchar_t c = line[at];
        if (IsBlank(c) && quotes == 0) {
            words.push_back(std::move(word));
            word.clear();
            backslashes = 0;
            while (at < line.size() && IsBlank(line[at])) ++at;
            if (at >= line.size()) return words;  // blanks at the end start no word
            continue;
        }
        if (c == L'\\') {
            word += c;
            ++backslashes;
            ++at;
            continue;
        }
        if (c != L'"') {
            word += c;
            backslashes = 0;
            ++at;
            continue;
        }
        // Half the backslashes before a quote stay; an odd one makes the quote a character.
        word.resize(word.size() - backslashes / 2);
        if (backslashes % 2) {
            word.back() = L'"';
        } else {
            ++quotes;
        }
        backslashes = 0;
        ++at;
        // Quotes that follow: every third of the run gives a quote character.
        while (at < line.size() && line[at] == L'"') {
            if (++quotes == 3) {
                word += L'"';
                quotes = 0;
            }
            ++at;
        }
        if (quotes == 2) quotes = 0;
    }
    words.push_back(std::move(word));
    return words;
}
