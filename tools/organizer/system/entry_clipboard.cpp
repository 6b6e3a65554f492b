#include "system/entry_clipboard.h"
#include "texts/ui_text.h"

#include <string>

#include "core/entry_json.h"
#include "core/entry_text.h"
#include "core/utf8.h"

namespace {
UINT JsonFormat()
{
    static const UINT format = RegisterClipboardFormatW(L"Favo entries JSON");
    return format;
}

// Closed again when it goes, whatever happens between.
class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner)
    {
        // Another program may hold it for a moment.
        for (int tries = 0; tries < 10 && !(open_ = OpenClipboard(owner) != FALSE); ++tries) Sleep(20);
    }
    ~OpenedClipboard()
    {
        if (open_) CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    bool open() const { return open_; }

private:
    bool open_ = false;
};

bool Put(UINT format, const void* data, size_t size)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory) return false;
    void* locked = GlobalLock(memory);
    if (!locked) {
        GlobalFree(memory);
        return false;
    }
    memcpy(locked, data, size);
    GlobalUnlock(memory);
    if (SetClipboardData(format, memory)) return true;
    GlobalFree(memory);
    return false;
}

// The bytes of a clipboard format, up to the first NUL of their character type.
template <typename Char>
std::optional<std::basic_string<Char>> Get(UINT format)
{
    HANDLE memory = GetClipboardData(format);
    if (!memory) return std::nullopt;
    const auto* data = static_cast<const Char*>(GlobalLock(memory));
    if (!data) return std::nullopt;
    size_t size = GlobalSize(memory) / sizeof(Char), length = 0;
    while (length < size && data[length]) ++length;
    std::basic_string<Char> text(data, length);
    GlobalUnlock(memory);
    return text;
}
}  // namespace

bool PutEntriesOnClipboard(HWND owner, const std::vector<FavoEntry>& entries)
{
    OpenedClipboard clipboard(owner);
    if (!clipboard.open() || !EmptyClipboard()) return false;
    std::wstring text = WideFromUtf8(EntriesToTabText(entries));
    std::string json = EntriesToJson(entries);
    return Put(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t)) &&
           Put(JsonFormat(), json.c_str(), json.size() + 1);
}

std::optional<std::vector<FavoEntry>> EntriesOnClipboard(HWND owner)
{
    OpenedClipboard clipboard(owner);
    if (!clipboard.open()) return std::nullopt;
    // The clipboard as the window's sentences name it, should what it holds be refused.
    const std::string source = Utf8FromWide(Text(IDS_THE_CLIPBOARD));
    if (auto json = Get<char>(JsonFormat())) return EntriesFromJson(*json, source);
    if (auto text = Get<wchar_t>(CF_UNICODETEXT)) return EntriesFromPastedText(Utf8FromWide(*text), source);
    return std::nullopt;
}
