// Whole-file reading and writing by UTF-8 path, standard input, and the backup files that
// the commands which delete entries leave in the temporary folder. Every refusal is a
// FavoFailure (usage) in plain words: missing, a folder, already there, access denied.
#pragma once
#include <string>

std::string ReadWholeFile(const std::string& path);
std::string ReadStandardInput();
// Refuses to replace an existing file unless overwrite is true.
void WriteWholeFile(const std::string& path, const std::string& data, bool overwrite);
// A new file in the user's temporary folder holding data; returns its path.
std::string WriteTemporaryFile(const std::string& stem, const std::string& data);
void DeleteFileAt(const std::string& path);
