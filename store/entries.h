// The entry operations on one list key below root: add one, read one, delete one.
#pragma once
#include <windows.h>

#include "interface/Quentil.h"

// Creates entry record->Number (0..99), and the list key on the way, and writes the record's
// texts into it. Needs the write lock. 0, nothing written, when the entry key is there
// already (another program left a gap); 0 when a value cannot be written (earlier values
// stay).
LONG AddFavoEntry(HKEY root, const char* path, const FavoRecord* record) noexcept;
// Fills the five text slots from entry record->Number (0..99); 0, slots untouched, when the
// entry key cannot be opened; 0, all five slots null, when memory runs out.
LONG ReadFavoEntry(HKEY root, const char* path, FavoRecord* record) noexcept;
// Deletes entry number (only when it has no subkeys of its own). Needs the write lock.
LONG DeleteFavoEntry(HKEY root, const char* path, LONG number) noexcept;
