// Whole-file reading and writing by UTF-8 path, and the backup files of favo remove.
#pragma once
#include <string>

// Throws FavoFailure (usage) when the file cannot be read.
std::string ReadWholeFile(const std::string& path);
// Throws FavoFailure (failed) when the file cannot be written.
void WriteWholeFile(const std::string& path, const std::string& data);
// A new file in the user's temporary folder holding data; returns its path.
std::string WriteTemporaryFile(const std::string& stem, const std::string& data);
void DeleteFileAt(const std::string& path);
