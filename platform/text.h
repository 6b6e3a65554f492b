// Code-page conversion, locale and version queries, and BSTR allocation.
#pragma once
#include <windows.h>
#include <oleauto.h>

// Size in bytes, NUL included, of a NUL-terminated UTF-16 text converted to 8-bit text in
// codePage with no flags and no default character; 0 when it cannot be converted.
int AnsiSize(UINT codePage, const wchar_t* text) noexcept;
// Converts it into buffer, which holds exactly the size AnsiSize gave.
bool ConvertToAnsi(UINT codePage, const wchar_t* text, char* buffer, int size) noexcept;

// A new BSTR holding data[0 .. length) converted from the system ANSI code page; the
// caller owns it. Null when memory runs out.
BSTR AnsiToBstr(const char* data, int length) noexcept;

// Clears the slot (VariantClear) and makes it a VT_BSTR slot holding text.
void StoreSlotText(VARIANT* slot, BSTR text) noexcept;
// Frees the slot's content (VariantClear) and leaves it VT_NULL.
void FreeSlotText(VARIANT* slot) noexcept;

// GetVersionExA reports the NT platform at major version 5 or later.
bool IsWindowsNt5OrLater() noexcept;

// The default ANSI code page of the calling thread's locale, 0 when it cannot be read.
UINT ThreadLocaleDefaultAnsiCodePage() noexcept;

// The system ANSI code page.
UINT SystemAnsiCodePage() noexcept;
