// The hover text of an entry as a tooltip can show it: a tooltip wraps only at blanks, so a
// long URL or path without any would run off the screen in one line, taking the lines after
// it along. Runs longer than a line are broken, and a very long text is cut with "…".
#pragma once
#include <cstddef>
#include <string>

inline constexpr size_t kTipLineChars = 80;
inline constexpr size_t kTipFieldChars = 640;

// `text` (one field, without line breaks) cut at `fieldChars` with "…", each run of more than
// `lineChars` characters without a blank broken into lines of `lineChars`.
std::wstring TipLines(const std::wstring& text, size_t lineChars = kTipLineChars, size_t fieldChars = kTipFieldChars);
