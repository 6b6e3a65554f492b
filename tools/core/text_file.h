// The text of an input file as UTF-8: UTF-8 with or without a byte order mark, or UTF-16
// with one (Windows PowerShell 5 writes that with `>`). Anything else is refused in plain
// words before a JSON parser sees it: naming the first byte that does not fit, or saying
// that the file is UTF-32, UTF-16 without a byte order mark, empty, or only a byte order
// mark and spaces.
#pragma once
#include <string>

// Throws CoreFailure (badInput): "NAME is not UTF-8 text (byte 17)". Bytes count from 1.
std::string Utf8TextOf(const std::string& bytes, const std::string& name);
