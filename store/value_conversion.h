// Conversion between one text slot of a FavoRecord and one registry value.
#pragma once
#include <windows.h>
#include <oleauto.h>

// Stores a VT_BSTR slot as a REG_SZ value in the write code page, up to the text's first
// NUL. 0 for any other tag (VT_NULL included) or when converting or storing fails.
LONG WriteSlotToValue(HKEY entryKey, const VARIANT* slot, const char* valueName) noexcept;

// Reads a value into the slot as text converted from the system ANSI code page. The slot's
// tag becomes VT_NULL first; what the slot held before is never freed. A value that is
// missing or cannot be read leaves the slot null and gives 1; 0 only when memory runs out
// (the slot stays null), so that the caller can tell a lost text from a missing one.
LONG ReadValueToSlot(HKEY entryKey, VARIANT* slot, const char* valueName) noexcept;

// The code page that writing uses on the calling thread, now.
UINT WriteCodePage() noexcept;
