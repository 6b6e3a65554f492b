#include "codepage_warning.h"

#include <windows.h>

#include <algorithm>

#include "utf8.h"

namespace {
bool IsNt5OrLater()
{
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    return GetVersionExA(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_NT && info.dwMajorVersion >= 5;
}

unsigned ThreadLocaleDefaultAnsiCodePage()
{
    char digits[7] = {};
    if (GetLocaleInfoA(GetThreadLocale(), LOCALE_IDEFAULTANSICODEPAGE, digits, sizeof digits) <= 0) return 0;
    return static_cast<unsigned>(strtoul(digits, nullptr, 10));
}

// The code page the library converts with when this thread adds an entry. Like the
// library, the rule is chosen once; the code page it gives is looked up every time.
UINT WriteCodePage()
{
    static const bool nt5OrLater = IsNt5OrLater();
    if (nt5OrLater) return CP_THREAD_ACP;
    unsigned codePage = ThreadLocaleDefaultAnsiCodePage();
    return codePage ? codePage : GetACP();
}

// Converted to the code page in the library's way (no flags, so best-fit mappings apply), and
// back from CP_ACP, as the registry's 8-bit calls and the library's reading take it.
std::wstring ThroughCodePage(const std::wstring& text, UINT codePage)
{
    if (text.empty()) return text;
    int size = WideCharToMultiByte(codePage, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string ansi(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(codePage, 0, text.c_str(), -1, ansi.data(), size, nullptr, nullptr);
    ansi.resize(static_cast<size_t>(size - 1));
    int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring back(static_cast<size_t>(std::max(length, 0)), L'\0');
    if (length > 0) MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), back.data(), length);
    return back;
}

// Written as the library writes, read back with CP_ACP.
std::wstring RoundTrip(const std::wstring& text)
{
    return ThroughCodePage(text, WriteCodePage());
}

// The text's characters, a surrogate pair counting as one.
std::vector<std::wstring> Characters(const std::wstring& text)
{
    std::vector<std::wstring> characters;
    for (size_t i = 0; i < text.size(); ++i) {
        size_t length = IS_HIGH_SURROGATE(text[i]) && i + 1 < text.size() && IS_LOW_SURROGATE(text[i + 1]) ? 2 : 1;
        characters.push_back(text.substr(i, length));
        i += length - 1;
    }
    return characters;
}

}  // namespace

std::optional<TextChange> PredictTextChange(const std::string& utf8)
{
    std::wstring whole = WideFromUtf8(utf8);
    size_t nul = whole.find(L'\0');
    std::wstring kept = whole.substr(0, nul);
    std::wstring back = RoundTrip(kept);
    if (nul == std::wstring::npos && back == kept) return std::nullopt;

    TextChange change;
    change.readBack = Utf8FromWide(back);
    change.cutAtNul = nul != std::wstring::npos;
    for (const std::wstring& character : Characters(kept)) {
        std::wstring characterBack = RoundTrip(character);
        if (characterBack == character) continue;
        CharacterChange item{Utf8FromWide(character), Utf8FromWide(characterBack)};
        bool seen = std::any_of(change.changes.begin(), change.changes.end(),
                                [&](const CharacterChange& c) { return c.original == item.original; });
        if (!seen) change.changes.push_back(std::move(item));
    }
    return change;
}

std::vector<TextWarning> EntryWarnings(const FavoEntry& entry, long number, const std::string& from)
{
    std::vector<TextWarning> warnings;
    for (const EntryField& field : kEntryFields) {
        const auto& text = entry.*field.text;
        if (!text) continue;
        std::optional<TextChange> change = PredictTextChange(*text);
        if (!change) continue;
        warnings.push_back({number, from, field.valueName, std::move(change->changes), change->cutAtNul,
                            WriteCodePageNumber(), ReadCodePageNumber()});
    }
    return warnings;
}

unsigned WriteCodePageNumber()
{
    UINT codePage = WriteCodePage();
    if (codePage != CP_THREAD_ACP) return codePage;
    unsigned threadCodePage = ThreadLocaleDefaultAnsiCodePage();
    return threadCodePage ? threadCodePage : GetACP();
}

unsigned ReadCodePageNumber()
{
    return GetACP();
}

std::wstring ReadThroughAnsiCodePage(const std::wstring& stored)
{
    return ThroughCodePage(stored, CP_ACP);
}

std::vector<CharacterChange> CharactersChangedByRewriting(const std::wstring& stored)
{
    std::vector<CharacterChange> changes;
    if (RoundTrip(ThroughCodePage(stored, CP_ACP)) == stored) return changes;
    for (const std::wstring& character : Characters(stored)) {
        std::wstring read = ThroughCodePage(character, CP_ACP);
        if (RoundTrip(read) == character) continue;
        CharacterChange change{Utf8FromWide(character), Utf8FromWide(read)};
        if (std::none_of(changes.begin(), changes.end(),
                         [&](const CharacterChange& c) { return c.original == change.original; }))
            changes.push_back(std::move(change));
    }
    // No character changes alone, yet the text does (a sequence the code page joins): the first
    // character where the two part stands for it.
    if (changes.empty())
        if (std::optional<std::wstring> first = FirstCharacterChangedByRewriting(stored))
            changes.push_back({Utf8FromWide(*first), Utf8FromWide(ThroughCodePage(*first, CP_ACP))});
    return changes;
}

std::optional<std::wstring> FirstCharacterChangedByRewriting(const std::wstring& stored)
{
    // Reading hands the stored text over in the ANSI code page; writing it back is an add.
    // The whole text goes through at once: nearly every text comes back whole, and converting
    // a long one character by character costs many times more.
    std::wstring back = RoundTrip(ThroughCodePage(stored, CP_ACP));
    if (back == stored) return std::nullopt;
    std::vector<std::wstring> characters = Characters(stored);
    for (const std::wstring& character : characters)
        if (RoundTrip(ThroughCodePage(character, CP_ACP)) != character) return character;
    // No character changes alone, yet the text does: name the one where the two part.
    size_t parted = std::mismatch(stored.begin(), stored.end(), back.begin(), back.end()).first - stored.begin();
    size_t at = 0;
    for (const std::wstring& character : characters) {
        if (at + character.size() > parted) return character;
        at += character.size();
    }
    return characters.empty() ? std::wstring() : characters.back();
}
