#include "texts/refusal_words.h"

#include <cwctype>
#include <vector>

#include "core/utf8.h"
#include "texts/action_words.h"

std::wstring Capitalized(std::wstring text)
{
    if (!text.empty()) text[0] = static_cast<wchar_t>(std::towupper(text[0]));
    return text;
}

std::wstring ChangedTextsWords(const FavoEntry& seen, const FavoEntry& now)
{
    std::vector<const EntryField*> changed;
    for (const EntryField& field : kEntryFields)
        if (seen.*field.text != now.*field.text) changed.push_back(&field);
    if (changed.empty()) return L"it was written again";
    if (changed.size() == 1) {
        const EntryField& field = *changed.front();
        std::wstring title = WideFromUtf8(field.valueName);
        const std::optional<std::string>& text = now.*field.text;
        return text ? L"its " + title + L" is now " + QuotedName(text) : L"its " + title + L" has no text now";
    }
    std::wstring titles;
    for (size_t i = 0; i < changed.size(); ++i)
        titles += (i == 0 ? L"" : i + 1 == changed.size() ? L" and " : L", ") + WideFromUtf8(changed[i]->valueName);
    return L"its " + titles + L" were changed";
}

namespace {
std::wstring EntryWords(const FavoEntry& entry)
{
    return L"entry " + std::to_wstring(entry.number) + L" (" + QuotedName(entry.name) + L")";
}
}  // namespace

std::wstring EditedMeanwhileText(const FavoEntry& seen, const FavoEntry& now)
{
    return L"Another program changed " + EntryWords(seen) + L" while you edited it: " + ChangedTextsWords(seen, now) +
           L". Nothing was saved yet.\n\nThe dialog opens again with what you typed, over the entry as it is now: "
           L"check it, then choose OK to save it.";
}

std::wstring ChangedMeanwhileText(const std::wstring& what, const FavoEntry& seen, const FavoEntry& now)
{
    return Capitalized(what) + L" was not done: another program changed that entry meanwhile (" +
           ChangedTextsWords(seen, now) + L"). Nothing was changed; look at it as it is now and try again.";
}

std::wstring TakenAwayText(const std::wstring& what, const std::wstring& by)
{
    return Capitalized(what) + L" was not done: your own edit before it, \"" + by + L"\", which waited for the lock "
           L"too, removed or changed that entry first. Nothing more was changed.";
}
