#include "device_name.h"

#include <array>

namespace {
char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
}  // namespace

std::optional<std::string> DeviceNameOf(const std::string& path)
{
    // The last part of the path, after any folder and a drive ("C:nul").
    size_t start = path.find_last_of("\\/");
    start = start == std::string::npos ? 0 : start + 1;
    if (start == 0 && path.size() >= 2 && path[1] == ':') start = 2;
    // Windows reads the device name up to an extension or a stream, and ignores spaces after it.
    size_t end = path.find_first_of(".:", start);
    std::string base = path.substr(start, (end == std::string::npos ? path.size() : end) - start);
    base.erase(base.find_last_not_of(' ') + 1);
    for (char& c : base) c = Upper(c);
    static const std::array<const char*, 6> kNames = {"NUL", "CON", "PRN", "AUX", "CONIN$", "CONOUT$"};
    for (const char* name : kNames)
        if (base == name) return base;
    // COM and LPT take a digit 1 to 9, or one of the superscripts that Windows reads as
    // digits too: ¹ ² ³ (U+00B9, U+00B2, U+00B3).
    if (base.compare(0, 3, "COM") != 0 && base.compare(0, 3, "LPT") != 0) return std::nullopt;
    std::string digit = base.substr(3);
    bool numbered = (digit.size() == 1 && digit[0] >= '1' && digit[0] <= '9') || digit == "\xC2\xB9" ||
                    digit == "\xC2\xB2" || digit == "\xC2\xB3";
    if (numbered) return base;
    return std::nullopt;
}
