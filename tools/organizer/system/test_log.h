// The logs the tests read in place of what the window hands to Windows or only shows on the
// screen: a file that an environment variable names, to which lines are appended. Without the
// variable nothing is logged.
#pragma once
#include <optional>
#include <string>

// The file that `variable` names; "" when it is not set (or longer than a path may be).
std::wstring TestLogPath(const wchar_t* variable);
// Appends `lines` to the file at `path`; nullopt when done, else what failed: "could not be
// opened" or "could not be written".
std::optional<std::wstring> AppendToTestLog(const std::wstring& path, const std::string& lines);
