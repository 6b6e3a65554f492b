/*
 * Makes the short phrases for entries, counts and file names that the sentences on the status bar
 * are put together from. Names arrive as UTF-8 and leave as wide text through Cut, which bounds
 * their width; EntriesWords then picks between one quoted name and a count, and DoneText sets the
 * result into a resource string. NotTextName and QuotedName share a mark byte that tells a row's
 * words from a real Name.
 */
#include "texts/action_words.h"
#include "texts/ui_text.h"

#include "core/display_width.h"
#include "core/utf8.h"
#include "controls/list_view.h"

namespace {
std::wstring Cut(std::string text)
{
    // Bytes of a multi-byte UTF-8 character are all 0x80 or above, so none is split here. Without
    // the cast a signed char would make them negative, and so blanks.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    std::string shown = FirstColumns(text, kShownNameColumns);
    if (shown.size() < text.size()) {
        // Room for the "…" itself, which takes a column.
        shown = FirstColumns(text, kShownNameColumns - 1);
        return WideFromUtf8(shown) + L"\u2026";
    }
    return WideFromUtf8(shown);
}

std::wstring Count(size_t entries)
{
    if (entries == 0) return Text(IDS_NO_ENTRIES);
    return CountText(IDS_ENTRY_COUNT, entries);
}

constexpr char kNotTextMark = '\xff';  // never in UTF-8
}  // namespace

std::string NotTextName(const std::wstring& shown)
{
    return kNotTextMark + Utf8FromWide(shown);
}

std::wstring QuotedName(const std::optional<std::string>& name)
{
    if (!name) return NoTextShown();
    if (!name->empty() && name->front() == kNotTextMark) return Cut(name->substr(1));
    return Text(IDS_QUOTED, {Cut(*name)});
}

std::wstring EntriesWords(const std::vector<std::optional<std::string>>& names)
{
    return names.size() == 1 ? QuotedName(names.front()) : Count(names.size());
}

std::wstring EntryWords(const FavoEntry& entry)
{
    return Text(IDS_ENTRY_WORDS, {std::to_wstring(entry.number), QuotedName(entry.name)});
}

std::wstring ShownFileName(const std::wstring& fileName)
{
    return Cut(Utf8FromWide(fileName));
}

std::wstring FileNameOf(const std::wstring& path)
{
    size_t slash = path.find_last_of(L"\\/");
    // A path that ends in a separator gives an empty name.
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring DoneText(UINT done, const std::vector<std::optional<std::string>>& names, const std::wstring& other)
{
    return Text(done, {EntriesWords(names), other});
}

std::wstring ListWords(int list)
{
    return Text(list == 2 ? IDS_LIST_OTHER : IDS_LIST_MAIN);
}

std::wstring ImportedText(size_t entries, const std::wstring& fileName, bool replace)
{
    return Text(replace ? IDS_REPLACED : IDS_IMPORTED, {Count(entries), ShownFileName(fileName)});
}

std::wstring ExportedText(size_t entries, const std::wstring& fileName)
{
    return Text(IDS_EXPORTED, {Count(entries), ShownFileName(fileName)});
}
