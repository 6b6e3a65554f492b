// The hover text of an entry as a tooltip can show it: a tooltip wraps only at blanks, so a
// long URL or path without any would run off the screen in one line, taking the lines after
// it along. Runs longer than a line are broken, and a very long text is cut with "…".
#pragma once
#include <cstddef>
#include <string>
#include <vector>

inline constexpr size_t kTipLineChars = 80;
inline constexpr size_t kTipFieldChars = 640;
// A tooltip keeps no more of the text it is given (INFOTIPSIZE, less its NUL): what lies
// beyond is lost, the last fields first.
inline constexpr size_t kTipChars = 1023;

// `text` (one field, without line breaks) cut at `fieldChars` with "…", each run of more than
// `lineChars` characters without a blank broken into lines of `lineChars`.
std::wstring TipLines(const std::wstring& text, size_t lineChars = kTipLineChars, size_t fieldChars = kTipFieldChars);

struct TipField {
    std::wstring title;  // "URL"
    std::wstring text;   // one line, as the row shows it
};

// The fields as lines "Title: text", each through TipLines and cut further where the whole
// would not fit in `totalChars`: the short ones stay whole, the long ones share the rest.
std::wstring TipOfFields(const std::vector<TipField>& fields, size_t totalChars = kTipChars);
