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
    bool numbered = base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
                    base[3] >= '1' && base[3] <= '9';
    if (numbered) return base;
    return std::nullopt;
}
