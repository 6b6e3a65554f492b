// favo splits its command line itself, without SHELL32: word for word as CommandLineToArgvW
// splits it, for lines with quotes, backslashes and blanks in every arrangement that matters.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "favo/command_line_words.h"

namespace {
// CommandLineToArgvW returns one block that holds both the pointers and the texts, so the words
// are copied out before a single LocalFree releases it all.
std::vector<std::wstring> AsShell32SplitsIt(const std::wstring& line)
{
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(line.c_str(), &count);
    // On failure words is null and the range is empty, so the result is an empty vector.
    std::vector<std::wstring> split(words, words + (words ? count : 0));
    LocalFree(words);
    return split;
}

// Every line starts with a program name, which has its own rule: a quoted one ends at its next
// quote, so "C:\a b\favo.exe"list gives two words.
const wchar_t* const kLines[] = {
    L"favo.exe",
    L"favo.exe ",
    L"\"C:\\Program Files\\favo.exe\" list main",
    L"\"C:\\a b\\favo.exe\"list main",
    L"C:\\x\\favo.exe \t add  main\t--name  x ",
    L"favo add main --name \"Caf\u00e9 M\u00fcller\" --tag \"\"",
    L"favo a\\\\b a\\b \\\\server\\share\\",
    L"favo a\\\"b a\\\\\"b c\" a\\\\\\\"b",
    L"favo \"C:\\x y\\\\\" next",
    L"favo \"C:\\x y\\\" still",
    L"favo \"\" x \"\"",
    L"favo \"a\"\"b\" \"a\"\"\"b\" \"a b\"\"\" c",
    L"favo a\"b\"\"c\" d",
    L"favo \"\"\"\" \"\"\"\"\"\" \"\"\"\"\"\"\"",
    L"favo x \"\"\"a\"\"\" y \"a\"\"\" b",
    L"favo --name= --json \"--url=a b\"",
    L"favo \"unclosed quote at the end",
    L"favo trailing\\",
};

TEST(CommandLineWords, SplitsAsCommandLineToArgvW)
{
    for (const wchar_t* line : kLines) {
        SCOPED_TRACE(testing::Message() << "line: " << line);
        // EXPECT lets the remaining lines run after a mismatch.
        EXPECT_EQ(CommandLineWords(line), AsShell32SplitsIt(line));
    }
}
}  // namespace
