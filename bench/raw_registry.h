// The floor: the registry calls that each library operation makes, made directly, with the
// text conversions any caller of the registry needs, and stack buffers where they suffice.
#pragma once
#include <windows.h>

#include "Quentil.h"

LONG RawCount(const char* listPath);
// Reads entry record->Number into the five slots as fresh BSTRs (null where missing).
LONG RawRead(const char* listPath, FavoRecord* record);
// Appends the record's texts as entry count + 1.
LONG RawAdd(const char* listPath, FavoRecord* record);
// Deletes entries 1..count; 1 when every deletion succeeded.
LONG RawClear(const char* listPath);
