// favo --version: the versions that favo's and the loaded Quentil.dll's version resources
// carry, with the file each came from.
#pragma once
#include <string>

// "favo 1.0.0 (C:\...\favo.exe)\nQuentil.dll 1.0.0 (C:\...\Quentil.dll)\n"
std::string VersionReport();
