// A registration file of a list's key (reg_file.h) as favo import and favo check take it: the
// same checks as the list key itself gets from check, and the entries as the library would
// read them back from that key.
#pragma once
#include <string>
#include <vector>

#include "entry.h"
#include "list_findings.h"
#include "reg_file.h"

// The file read whole (at most kLargestRegFileBytes, refused from its size before it is read)
// and parsed; throws CoreFailure (badInput) as ListKeyFromRegFile does.
RegFileList ReadRegFile(const std::string& path);

// The entries of list `list` that the file holds, in the order of their numbers, each text the
// registry's UTF-16 as the file gives it (the library writes it through the code page as it
// writes any text). Throws CoreFailure: (badInput) when the file holds another list's key, or
// anything check would report of the key (a gap, an entry without a Name, a value that is not
// REG_SZ or beside the five, a key that is no entry, a stopped command's mark), naming what it
// found; (list full) with the count when it holds more than `most` entries.
std::vector<FavoEntry> EntriesFromRegFile(const RegFileList& file, const std::string& fileName, int list,
                                          size_t most);

// What the file's key departs by from a clean list, as favo check reports a list key.
std::vector<Finding> RegFileFindings(const RegFileList& file);
