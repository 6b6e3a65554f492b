/*
 * Converts text by measuring first and filling second, manages the BSTR held in a VARIANT slot,
 * and answers system version and code page queries.
 */
#include "platform/text.h"

int AnsiSize(UINT codePage, const wchar_t* text) noexcept
{
    int size = WideCharToMultiByte(codePage, 0, text, -1, nullptr, 0, nullptr, nullptr);
    return size > 0 ? size : 0;
}

bool ConvertToAnsi(UINT codePage, const wchar_t* text, char* buffer, int size) noexcept
{
    // Length -1 makes the count include the NUL, so "abc" in a single-byte code page must return
    // 4.
    return WideCharToMultiByte(codePage, 0, text, -1, buffer, size, nullptr, nullptr) == size;
}

BSTR AnsiToBstr(const char* data, int length) noexcept
{
    // MultiByteToWideChar rejects length 0, so empty input gets an empty BSTR here, distinct from
    // the null that means no memory.
    if (length <= 0) return SysAllocStringLen(nullptr, 0);
    int wideLength = MultiByteToWideChar(CP_ACP, 0, data, length, nullptr, 0);
    if (wideLength <= 0) return SysAllocStringLen(nullptr, 0);
    BSTR text = SysAllocStringLen(nullptr, wideLength);
    if (!text) return nullptr;
    MultiByteToWideChar(CP_ACP, 0, data, length, text, wideLength);
    return text;
}

void StoreSlotText(VARIANT* slot, BSTR text) noexcept
{
    // VariantClear reads the old type tag, so the slot must already be initialised. The slot then
    // owns text.
    VariantClear(slot);
    slot->vt = VT_BSTR;
    slot->bstrVal = text;
}

void FreeSlotText(VARIANT* slot) noexcept
{
    VariantClear(slot);
    // VariantClear leaves VT_EMPTY, hence the explicit tag.
    slot->vt = VT_NULL;
}

bool IsWindowsNt5OrLater() noexcept
{
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(&info)) return false;
    return info.dwPlatformId == VER_PLATFORM_WIN32_NT && info.dwMajorVersion >= 5;
}

UINT ThreadLocaleDefaultAnsiCodePage() noexcept
{
    char digits[7] = {};
    if (GetLocaleInfoA(GetThreadLocale(), LOCALE_IDEFAULTANSICODEPAGE, digits, sizeof digits) <= 0)
        return 0;
    UINT codePage = 0;
    // "1252" builds up as 1, 12, 125, 1252.
    for (const char* c = digits; *c >= '0' && *c <= '9'; ++c) codePage = codePage * 10 + (*c - '0');
    return codePage;
}

UINT SystemAnsiCodePage() noexcept
{
    return GetACP();
}
