/*
 * Words the steps of the edit history, for the menu before they are taken back and for the status
 * bar after. Verb and Object split a step into what was done and what it was done to; StepWords
 * joins them for the menu items and TakenBackText for its sentence. ChangesText lists the edits of
 * another program, and both TakenBackText and TakeBackRefusedText call it with a small limit.
 */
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
    // Without a blank, find gives npos and substr keeps the whole command.
    std::string command = step.command.substr(0, step.command.find(' '));
    // StepWords replaces the verb's first character, so an empty command must not yield an empty
    // verb.
    if (command.empty()) return Text(IDS_VERB_EDIT);
    for (const Word& word : kVerbs)
        if (command == word.command) return Text(word.verb);
    return WideFromUtf8(command);
}

std::wstring Object(const HistoryStep& step)
{
    // A step without a subject, such as a sort, acted on the list as a whole.
    return step.subject.empty() ? Text(IDS_THE_LIST) : EntriesWords(step.subject);
}

// "between "Bravo" and "Delta"", "between the top of the list and "Bravo"".
std::wstring PlaceWords(const TakeBackRefusal& refusal)
{
    // A missing neighbour means that the place was at that end of the list.
    return Text(IDS_PLACE_BETWEEN, {refusal.before ? QuotedName(refusal.before->name) : Text(IDS_PLACE_TOP),
                                    refusal.after ? QuotedName(refusal.after->name) : Text(IDS_PLACE_END)});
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
    // Verb stays lower case because TakenBackText uses it inside a sentence; only the menu items
    // need the capital.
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
        // The last separator goes before the very last change, not the last one named. Of 5
        // changes with `named` 3, the third still gets the plain separator, as "2 more" follows
        // it; of 2 changes, the second gets the last separator.
        text += i == 0 ? std::wstring() : Text(i + 1 == changes.size() ? IDS_LAST_SEPARATOR : IDS_LIST_SEPARATOR);
        switch (change.kind) {
        case ListChange::Kind::added: text += Text(IDS_CHANGE_ADDED, {QuotedName(change.name)}); break;
        case ListChange::Kind::removed: text += Text(IDS_CHANGE_REMOVED, {QuotedName(change.name)}); break;
        case ListChange::Kind::changed: text += Text(IDS_CHANGE_CHANGED, {QuotedName(change.name)}); break;
        case ListChange::Kind::renamed:
            text += Text(IDS_CHANGE_RENAMED, {QuotedName(change.oldName), QuotedName(change.name)});
            break;
        case ListChange::Kind::moved: text += Text(IDS_CHANGE_MOVED, {QuotedName(change.name)}); break;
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
    std::wstring entry = QuotedName(refusal.entry.name);
    bool several = refusal.count > 1;
    // The entry named is the first of refusal.count, so the words add one less: a count of 3 names
    // one entry and 2 after it.
    if (several) entry = CountText(IDS_AND_AFTER, static_cast<size_t>(refusal.count - 1), {entry});
    std::wstring why;
    switch (refusal.kind) {
    case TakeBackRefusal::Kind::entryGone:
        // An entry that is gone is worded by what the step had done to it, moved or written; a
        // changed one below shares the words for written.
        why = Text(refusal.moved ? IDS_TAKE_BACK_MOVED_GONE : IDS_TAKE_BACK_WRITTEN_GONE, {entry});
        break;
    case TakeBackRefusal::Kind::entryChanged: why = Text(IDS_TAKE_BACK_WRITTEN_GONE, {entry}); break;
    case TakeBackRefusal::Kind::neighboursGone:
        // PlaceWords is for the two neighbour kinds only, where before and after describe the
        // place that was lost.
        why = Text(several ? IDS_NO_PLACE_GONE_MANY : IDS_NO_PLACE_GONE, {entry, PlaceWords(refusal)});
        break;
    case TakeBackRefusal::Kind::neighboursApart:
        why = Text(several ? IDS_NO_PLACE_APART_MANY : IDS_NO_PLACE_APART, {entry, PlaceWords(refusal)});
        break;
    }
    // A few of them, so that the message fits the screen after a replacement of the whole list.
    if (!refusal.since.empty()) why = Text(IDS_CHANGED_SINCE, {why, ChangesText(refusal.since, 5)});
    // For these two kinds `why` only says what happened to the entry, so it is wrapped in the
    // words on what taking the step back would undo. The neighbour kinds are a full reason by
    // themselves.
    bool wouldUndo = refusal.kind == TakeBackRefusal::Kind::entryGone || refusal.kind == TakeBackRefusal::Kind::entryChanged;
    return wouldUndo ? Text(IDS_WOULD_UNDO, {why}) : why;
}
