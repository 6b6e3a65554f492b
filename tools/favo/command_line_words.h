// The words of a command line as CommandLineToArgvW splits it, without loading SHELL32
// (and the window DLLs it brings) for it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The program's name first (up to the next quote when the line begins with one, else up to
// the first blank, taken as it is), then each argument: blanks (space, tab) separate them
// outside quotes; 2n backslashes before a quote give n and the quote opens or closes a quoted
// part, 2n+1 give n and a quote; a quote that follows a closing one gives a quote itself
// and the quoted part goes on as CommandLineToArgvW's count of quotes decides.
std::vector<std::wstring> CommandLineWords(std::wstring_view line);
