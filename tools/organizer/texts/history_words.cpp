#include "texts/history_words.h"
#include "texts/ui_text.h"

#include <cwctype>

#include "texts/action_words.h"
#include "core/utf8.h"

namespace {
// The edit's verb, lower case: the first word of its command ("import --replace" is an import).
std::wstring Verb(const HistoryStep& step)
{
    struct Word {
        const char* command;
        UINT verb;
    };
    static constexpr Word kVerbs[] = {{"add", IDS_VERB_ADD},       {"remove", IDS_VERB_REMOVE}, {"edit", IDS_VERB_EDIT},
                                      {"rename", IDS_VERB_RENAME}, {"move", IDS_VERB_MOVE},     {"copy", IDS_VERB_COPY},
                                      {"paste", IDS_VERB_PASTE},   {"sort", IDS_VERB_SORT},     {"import", IDS_VERB_IMPORT}};
    std::string command = step.command.substr(0, step.command.find(' '));
    if (command.empty()) return Text(IDS_VERB_EDIT);
    for (const Word& word : kVerbs)
        if (command == word.command) return Text(word.verb);
    return WideFromUtf8(command);
}

std::wstring Object(const HistoryStep& step)
{
    return step.subject.empty() ? Text(IDS_THE_LIST) : EntriesWords(step.subject);
}

// The item `plain`, or `withStep` naming the step, its "&" doubled so that it shows as itself.
std::wstring ItemText(UINT plain, UINT withStep, const HistoryStep* step)
{
    if (!step) return Text(plain);
    std::wstring words;
    for (wchar_t c : StepWords(*step)) words += c == L'&' ? std::wstring(L"&&") : std::wstring(1, c);
    return Text(withStep, {words});
}
}  // namespace

std::wstring StepWords(const HistoryStep& step)
{
    std::wstring verb = Verb(step);
    verb[0] = static_cast<wchar_t>(std::towupper(verb[0]));
    return Text(IDS_STEP_WORDS, {verb, Object(step)});
}

std::wstring UndoItemText(const HistoryStep* step)
{
    return ItemText(IDS_UNDO_ITEM, IDS_UNDO_ITEM_STEP, step);
}

std::wstring RedoItemText(const HistoryStep* step)
{
    return ItemText(IDS_REDO_ITEM, IDS_REDO_ITEM_STEP, step);
}

std::wstring TakenBackText(const HistoryStep& step, bool redo, const std::vector<std::string>& kept)
{
    std::wstring text = Text(redo ? IDS_REDONE : IDS_UNDONE, {Verb(step), Object(step)});
    if (!kept.empty()) {
        // The first few, so that the sentence stays on the status bar however much changed.
        constexpr size_t kNamed = 3;
        std::wstring changes, separator = Text(IDS_LIST_SEPARATOR);
        for (size_t i = 0; i < kept.size() && i < kNamed; ++i)
            changes += (changes.empty() ? L"" : separator) + WideFromUtf8(kept[i]);
        if (kept.size() > kNamed) changes += CountText(IDS_MORE_CHANGES, kept.size() - kNamed);
        text += Text(IDS_KEEPING, {changes});
    }
    return text + Text(IDS_SENTENCE_END);
}
