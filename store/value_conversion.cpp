#include "store/value_conversion.h"

#include "platform/heap_buffer.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace {
enum WriteRule : LONG { kRuleUndecided = 0, kRuleThreadAcp = 1, kRuleLocaleDefault = 2 };

// Which rule gives the write code page depends only on the system, so it is decided once.
// Racing threads compute the same answer, so a plain interlocked store is enough.
LONG volatile g_writeRule = kRuleUndecided;

WriteRule DecideWriteRule() noexcept
{
    LONG rule = g_writeRule;
    if (rule == kRuleUndecided) {
        rule = IsWindowsNt5OrLater() ? kRuleThreadAcp : kRuleLocaleDefault;
        InterlockedExchange(&g_writeRule, rule);
    }
    return static_cast<WriteRule>(rule);
}

int LengthUpToNul(const char* data, DWORD size) noexcept
{
    DWORD length = 0;
    while (length < size && data[length] != '\0') ++length;
    return static_cast<int>(length);
}
}  // namespace

UINT WriteCodePage() noexcept
{
    if (DecideWriteRule() == kRuleThreadAcp) return CP_THREAD_ACP;
    UINT codePage = ThreadLocaleDefaultAnsiCodePage();
    return codePage ? codePage : SystemAnsiCodePage();
}

LONG WriteSlotToValue(HKEY entryKey, const VARIANT* slot, const char* valueName) noexcept
{
    if (slot->vt != VT_BSTR) return 0;
    const wchar_t* text = slot->bstrVal ? slot->bstrVal : L"";
    UINT codePage = WriteCodePage();
    int size = AnsiSize(codePage, text);
    if (size == 0) return 0;
    HeapBuffer ansi(size);
    if (!ansi || !ConvertToAnsi(codePage, text, ansi.chars(), size)) return 0;
    return SetStringValue(entryKey, valueName, ansi.chars(), static_cast<DWORD>(size)) ? 1 : 0;
}

LONG ReadValueToSlot(HKEY entryKey, VARIANT* slot, const char* valueName) noexcept
{
    slot->vt = VT_NULL;
    DWORD size = 0;
    if (!QueryValueSize(entryKey, valueName, &size)) return 1;
    HeapBuffer data(size);
    if (!data) return 0;
    if (!QueryValueData(entryKey, valueName, data.get(), &size)) return 1;
    // Registry data need not end in NUL: the text ends at the first NUL or at the data's end.
    BSTR text = AnsiToBstr(data.chars(), LengthUpToNul(data.chars(), size));
    if (!text) return 0;
    StoreSlotText(slot, text);
    return 1;
}
