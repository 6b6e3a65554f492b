// Whole-file reading and writing by UTF-8 path, standard input, and the temporary folder,
// where older favos left their backups (backup_folder.h). Every refusal is a
// CoreFailure (badInput) in plain words: missing, a folder, already there, access denied.
#pragma once
#include <string>

#include "failure.h"

std::string ReadWholeFile(const std::string& path);
// A file of more than a reader takes, refused from its size before any of it is read.
struct FileTooLarge : CoreFailure {
    FileTooLarge(const std::string& message, unsigned long long size) : CoreFailure(FailureKind::badInput, message), bytes(size) {}
    unsigned long long bytes;
};
// As ReadWholeFile, but throws FileTooLarge for a file of more than `most` bytes (also one that
// grows past them while it is read), having read at most that much of it.
std::string ReadWholeFile(const std::string& path, unsigned long long most);
std::string ReadStandardInput();
// Refuses to replace an existing file unless overwrite is true. The file is written whole
// under another name beside it and renamed at the end, so that it is whole or as it was; a
// file that fails to be written is deleted. A device (an existing path that is no disk file)
// is written into.
void WriteWholeFile(const std::string& path, const std::string& data, bool overwrite);
// The user's temporary folder, with its closing backslash; empty when it cannot be found.
std::wstring TemporaryFolder();
void DeleteFileAt(const std::string& path);
