// favo's JSON form of a list: an array of objects with the keys number, name, cabiPath,
// path, url and tag, null where a text is missing.
#pragma once
#include <string>
#include <vector>

#include "entry.h"

std::string EntriesToJson(const std::vector<FavoEntry>& entries);

// Parses and checks a whole file before anything is written, in one pass: throws CoreFailure
// (usage) naming the first problem, a text holding a NUL character among them (the library
// would keep only what comes before it). "number" is accepted and ignored: entries are
// appended in file order. A file of more than `most` entries, but otherwise sound, is
// refused as full (CoreFailure) and its count, without keeping the entries past `most`.
std::vector<FavoEntry> EntriesFromJson(const std::string& utf8, const std::string& fileName,
                                       size_t most = static_cast<size_t>(-1));
