// Whole-file reading and writing by UTF-8 path, standard input, and the temporary folder,
// where older favos left their backups (backup_folder.h). Every refusal is a
// FavoFailure (usage) in plain words: missing, a folder, already there, access denied.
#pragma once
#include <string>

std::string ReadWholeFile(const std::string& path);
std::string ReadStandardInput();
// Refuses to replace an existing file unless overwrite is true. The file is written whole
// under another name beside it and renamed at the end, so that it is whole or as it was; a
// file that fails to be written is deleted. A device (an existing path that is no disk file)
// is written into.
void WriteWholeFile(const std::string& path, const std::string& data, bool overwrite);
// The user's temporary folder, with its closing backslash; empty when it cannot be found.
std::wstring TemporaryFolder();
void DeleteFileAt(const std::string& path);
