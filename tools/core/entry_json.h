// favo's JSON form of a list: an array of objects with the keys number, name, cabiPath,
// path, url and tag, null where a text is missing.
#pragma once
#include <string>
#include <vector>

#include "entry.h"

std::string EntriesToJson(const std::vector<FavoEntry>& entries);

// Parses and checks a whole file before anything is written: throws FavoFailure (usage)
// naming the first problem. "number" is accepted and ignored: entries are appended in
// file order.
std::vector<FavoEntry> EntriesFromJson(const std::string& utf8, const std::string& fileName);
