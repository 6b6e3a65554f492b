// favo's line for a text that will not read back as given (core/codepage_warning.h):
// "entry 2, Name: "Α", "θ" become "?"; "α" becomes "a" (stored in code page 1252)".
#pragma once
#include <string>

#include "core/codepage_warning.h"

std::string TextWarningLine(const TextWarning& warning);
