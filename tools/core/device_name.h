// Names that Windows opens as devices wherever they stand in a path: NUL, CON, PRN, AUX,
// COM1-COM9 and LPT1-LPT9, COM¹ COM² COM³ LPT¹ LPT² LPT³ (superscript digits), in any case
// and with any extension ("nul.json"), and CONIN$ and CONOUT$. Writing to one says it succeeded and keeps nothing; reading one gives no file.
#pragma once
#include <optional>
#include <string>

// The device that the last part of the path names, in capitals ("NUL"), or nullopt.
std::optional<std::string> DeviceNameOf(const std::string& path);
