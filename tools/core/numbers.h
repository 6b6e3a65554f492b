// Numbers on favo's command line are decimal: "010" is ten, and "0x3", "3.0", "+3" and "-1"
// are not numbers at all (the C library's parsers would take the first two as octal and hex).
#pragma once
#include <string>

// The word as a number from low to high; throws CoreFailure (badInput) naming `what` otherwise.
long DecimalArgument(const std::string& word, const std::string& what, long low, long high);
