#include "texts/history_words.h"
#include "texts/ui_text.h"

#include <algorithm>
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

// "Bravo" in plain quotes, as the messages quote the list's texts; "" for no Name.
std::wstring Quoted(const std::optional<std::string>& name)
{
    return L"\"" + WideFromUtf8(name.value_or("")) + L"\"";
}

// "between "Bravo" and "Delta"", "between the top of the list and "Bravo"".
std::wstring PlaceWords(const TakeBackRefusal& refusal)
{
    return L"between " + (refusal.before ? Quoted(refusal.before->name) : std::wstring(L"the top of the list")) + L" and " +
           (refusal.after ? Quoted(refusal.after->name) : std::wstring(L"the end of the list"));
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

std::wstring ChangesText(const std::vector<ListChange>& changes, size_t named)
{
    std::wstring text;
    size_t shown = std::min(changes.size(), named);
    for (size_t i = 0; i < shown; ++i) {
        const ListChange& change = changes[i];
        text += i == 0 ? L"" : i + 1 == changes.size() ? L" and " : L", ";
        switch (change.kind) {
        case ListChange::Kind::added: text += L"added " + Quoted(change.name); break;
        case ListChange::Kind::removed: text += L"removed " + Quoted(change.name); break;
        case ListChange::Kind::changed: text += L"changed " + Quoted(change.name); break;
        case ListChange::Kind::renamed: text += L"renamed " + Quoted(change.oldName) + L" to " + Quoted(change.name); break;
        case ListChange::Kind::moved: text += L"moved " + Quoted(change.name); break;
        }
    }
    size_t more = changes.size() - shown;
    if (more > 0) text += CountText(IDS_MORE_CHANGES, more);
    return text;
}

std::wstring TakenBackText(const HistoryStep& step, bool redo, const std::vector<ListChange>& kept)
{
    std::wstring text = Text(redo ? IDS_REDONE : IDS_UNDONE, {Verb(step), Object(step)});
    // The first few, so that the sentence stays on the status bar however much changed.
    if (!kept.empty()) text += Text(IDS_KEEPING, {ChangesText(kept, 3)});
    return text + Text(IDS_SENTENCE_END);
}

std::wstring TakeBackRefusedText(const TakeBackRefusal& refusal)
{
    std::wstring entry = Quoted(refusal.entry.name);
    bool several = refusal.count > 1;
    if (several) entry += L" and the " + std::to_wstring(refusal.count - 1) + L" after it";
    std::wstring why;
    switch (refusal.kind) {
    case TakeBackRefusal::Kind::entryGone:
        why = L"the entry " + entry + (refusal.moved ? L", which it moved," : L", which it wrote,") +
              L" is no longer in the list as the edit left it";
        break;
    case TakeBackRefusal::Kind::entryChanged:
        why = L"the entry " + entry + L", which it wrote, is no longer in the list as the edit left it";
        break;
    case TakeBackRefusal::Kind::neighboursGone:
    case TakeBackRefusal::Kind::neighboursApart:
        why = L"the entry " + entry + (several ? L" have no clear place to go back to: they were "
                                               : L" has no clear place to go back to: it was ") + PlaceWords(refusal) +
              (refusal.kind == TakeBackRefusal::Kind::neighboursGone ? L", which are both gone"
                                                                      : L", which are no longer next to each other");
        break;
    }
    // A few of them, so that the message fits the screen after a replacement of the whole list.
    if (!refusal.since.empty()) why += L": another program has " + ChangesText(refusal.since, 5) + L" since";
    bool wouldUndo = refusal.kind == TakeBackRefusal::Kind::entryGone || refusal.kind == TakeBackRefusal::Kind::entryChanged;
    return why + (wouldUndo ? L", and taking the edit back would undo that" : L"");
}
