#include "texts/action_words.h"

#include "core/display_width.h"
#include "core/utf8.h"
#include "controls/list_view.h"

namespace {
std::wstring Cut(std::string text)
{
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
    if (entries == 0) return L"no entries";
    return std::to_wstring(entries) + (entries == 1 ? L" entry" : L" entries");
}
}  // namespace

std::wstring QuotedName(const std::optional<std::string>& name)
{
    if (!name) return kNoTextShown;
    return L"\u201c" + Cut(*name) + L"\u201d";
}

std::wstring EntriesWords(const std::vector<std::optional<std::string>>& names)
{
    return names.size() == 1 ? QuotedName(names.front()) : Count(names.size());
}

std::wstring ShownFileName(const std::wstring& fileName)
{
    return Cut(Utf8FromWide(fileName));
}

std::wstring FileNameOf(const std::wstring& path)
{
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring DoneText(const std::wstring& done, const std::vector<std::optional<std::string>>& names,
                      const std::wstring& where)
{
    return done + L" " + EntriesWords(names) + (where.empty() ? L"" : L" " + where) + L". ";
}

std::wstring ImportedText(size_t entries, const std::wstring& fileName, bool replace)
{
    if (replace) return L"Replaced the list with " + Count(entries) + L" from " + ShownFileName(fileName) + L". ";
    return L"Imported " + Count(entries) + L" from " + ShownFileName(fileName) + L". ";
}

std::wstring ExportedText(size_t entries, const std::wstring& fileName)
{
    return L"Exported " + Count(entries) + L" to " + ShownFileName(fileName) + L". ";
}
