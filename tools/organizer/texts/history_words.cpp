#include "texts/history_words.h"

#include <cwctype>

#include "texts/action_words.h"
#include "core/utf8.h"

namespace {
// The edit's verb, lower case: the first word of its command ("import --replace" is an import).
std::wstring Verb(const HistoryStep& step)
{
    std::wstring command = WideFromUtf8(step.command.substr(0, step.command.find(' ')));
    return command.empty() ? L"edit" : command;
}

std::wstring Object(const HistoryStep& step)
{
    return step.subject.empty() ? L"the list" : EntriesWords(step.subject);
}

std::wstring ItemText(const wchar_t* item, const HistoryStep* step, const wchar_t* key)
{
    std::wstring text = item;
    if (step) {
        text += L" ";
        for (wchar_t c : StepWords(*step)) text += c == L'&' ? std::wstring(L"&&") : std::wstring(1, c);
    }
    return text + L"\t" + key;
}
}  // namespace

std::wstring StepWords(const HistoryStep& step)
{
    std::wstring verb = Verb(step);
    verb[0] = static_cast<wchar_t>(std::towupper(verb[0]));
    return verb + L" " + Object(step);
}

std::wstring UndoItemText(const HistoryStep* step)
{
    return ItemText(L"&Undo", step, L"Ctrl+Z");
}

std::wstring RedoItemText(const HistoryStep* step)
{
    return ItemText(L"&Redo", step, L"Ctrl+Y");
}

std::wstring TakenBackText(const HistoryStep& step, bool redo, const std::vector<std::string>& kept)
{
    std::wstring text = std::wstring(redo ? L"Redone: " : L"Undone: ") + Verb(step) + L" of " + Object(step);
    if (!kept.empty()) {
        // The first few, so that the sentence stays on the status bar however much changed.
        constexpr size_t kNamed = 3;
        std::wstring changes;
        for (size_t i = 0; i < kept.size() && i < kNamed; ++i)
            changes += (changes.empty() ? L"" : L", ") + WideFromUtf8(kept[i]);
        if (kept.size() > kNamed)
            changes += L" and " + std::to_wstring(kept.size() - kNamed) +
                       (kept.size() - kNamed == 1 ? L" more change" : L" more changes");
        text += L", keeping what another program did since (" + changes + L")";
    }
    return text + L". ";
}
