/*
 * Puts into words which characters a code page changed and what became of them. TextWarningText
 * joins the phrases of CharacterChangeText, counts those past the limit, then adds the code pages,
 * a note on a NUL and finally the entry and field concerned. The order matters, as each step wraps
 * or extends the same string.
 */
#include "texts/codepage_words.h"

#include <windows.h>

#include "core/utf8.h"
#include "texts/ui_text.h"

namespace {
// "Ω (U+03A9)": the code point beside the character, which the font may lack.
std::wstring WithCodePoints(const std::wstring& characters)
{
    std::wstring points;
    for (size_t i = 0; i < characters.size(); ++i) {
        unsigned long point = characters[i];
        // A surrogate pair is one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // U+1F600. The ++i steps over the low half; a half without its partner is shown by its own
        // value.
        if (IS_HIGH_SURROGATE(characters[i]) && i + 1 < characters.size() && IS_LOW_SURROGATE(characters[i + 1]))
            point = 0x10000 + ((point - 0xD800) << 10) + (characters[++i] - 0xDC00);
        wchar_t hex[16];
        wsprintfW(hex, L"U+%04lX", point);
        points += (points.empty() ? L"" : L" ") + std::wstring(hex);
    }
    return characters + L" (" + points + L")";
}

// At most this many changed characters are named; the rest are counted.
constexpr size_t kNamedCharacters = 12;
}  // namespace

std::wstring CharacterChangeText(const CharacterChange& change)
{
    return Text(IDS_CODEPAGE_AS, {WithCodePoints(WideFromUtf8(change.original)),
                                  change.readBack.empty() ? Text(IDS_CODEPAGE_NOTHING) : WideFromUtf8(change.readBack)});
}

std::wstring TextWarningText(const TextWarning& warning)
{
    const std::wstring separator = Text(IDS_LIST_SEPARATOR);
    std::wstring what;
    for (size_t i = 0; i < warning.changes.size() && i < kNamedCharacters; ++i)
        what += (i ? separator : L"") + CharacterChangeText(warning.changes[i]);
    if (warning.changes.size() > kNamedCharacters)
        what += Text(IDS_AND_MORE, {std::to_wstring(warning.changes.size() - kNamedCharacters)});
    // Done before the NUL phrase is added, since the code pages belong to the changed characters
    // alone.
    if (!what.empty())
        what = warning.writeCodePage == warning.readCodePage
                   ? Text(IDS_WARN_STORED_IN, {what, std::to_wstring(warning.writeCodePage)})
                   : Text(IDS_WARN_STORED_AND_READ_IN,
                          {what, std::to_wstring(warning.writeCodePage), std::to_wstring(warning.readCodePage)});
    if (warning.cutAtNul) what += (what.empty() ? L"" : Text(IDS_PHRASE_SEPARATOR)) + Text(IDS_WARN_NUL);
    std::wstring field = WideFromUtf8(warning.field);
    // Number 0 means an entry that has no number to name.
    if (warning.number == 0) return Text(IDS_WARN_NEW_ENTRY, {field, what});
    return Text(IDS_WARN_ENTRY, {std::to_wstring(warning.number), field, what});
}
