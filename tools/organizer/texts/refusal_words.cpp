/*
 * Turns a refused or failed edit into the sentences the user reads, filling string templates from
 * the facts in an EditRefusal. For a refusal, RefusalText is the way in: SentenceOf picks the
 * template by kind, small helpers word its parts (list, number, backup, changes), and
 * FailureAdvice adds its advice by the fact. The functions for an entry changed meanwhile work
 * from two FavoEntry snapshots instead, compared field by field through kEntryFields. Which
 * members of a refusal are read depends on its kind, so whoever raises a kind must fill those its
 * case uses.
 */
#include "texts/refusal_words.h"

#include <cwctype>
#include <vector>

#include "core/list_registry.h"
#include "core/utf8.h"
#include "texts/action_words.h"
#include "texts/list_repair_words.h"
#include "texts/failure_words.h"
#include "texts/finding_words.h"
#include "texts/history_words.h"
#include "texts/ui_text.h"

std::wstring Capitalized(std::wstring text)
{
    if (!text.empty()) text[0] = static_cast<wchar_t>(std::towupper(text[0]));
    return text;
}

std::wstring ChangedTextsWords(const FavoEntry& seen, const FavoEntry& now)
{
    // Pointers into kEntryFields, kept in its order, which is therefore the order of the names in
    // the sentence.
    std::vector<const EntryField*> changed;
    for (const EntryField& field : kEntryFields)
        if (seen.*field.text != now.*field.text) changed.push_back(&field);
    // Both snapshots hold the same texts, so there is no field to name.
    if (changed.empty()) return Text(IDS_WRITTEN_AGAIN);
    if (changed.size() == 1) {
        const EntryField& field = *changed.front();
        std::wstring title = WideFromUtf8(field.valueName);
        // Only an absent optional takes the no-text sentence; a text that is present but empty is
        // still quoted.
        const std::optional<std::string>& text = now.*field.text;
        return text ? Text(IDS_FIELD_NOW, {title, QuotedName(text)}) : Text(IDS_FIELD_NO_TEXT_NOW, {title});
    }
    std::wstring titles;
    // The separator goes before each name but the first, and the last name gets its own. Of three
    // names, the second follows IDS_LIST_SEPARATOR and the third (i + 1 == 3) IDS_LAST_SEPARATOR;
    // of two, only the latter is used.
    for (size_t i = 0; i < changed.size(); ++i)
        titles += (i == 0                      ? std::wstring()
                   : i + 1 == changed.size() ? Text(IDS_LAST_SEPARATOR)
                                             : Text(IDS_LIST_SEPARATOR)) +
                  WideFromUtf8(changed[i]->valueName);
    return Text(IDS_FIELDS_CHANGED, {titles});
}

namespace {
// An entry that holds what the window cannot write again, which the edit would have written.
std::wstring UnwritableEntryText(const EditRefusal& r)
{
    std::vector<std::wstring> problems = ProblemsShown(r.findings);
    std::wstring what = problems.empty() ? Text(IDS_REPAIR_FIRST_UNKNOWN) : problems.front();
    // The first problem is spelled out and the rest are counted: three problems give the first one
    // and "2".
    if (problems.size() > 1) what += Text(IDS_AND_MORE_PAREN, {std::to_wstring(problems.size() - 1)});
    std::wstring number = std::to_wstring(r.number);
    // Several entries alike come before the subkey wording, so the loop below runs only for a
    // count of 1 or less.
    if (r.count > 1) return Text(IDS_REFUSED_UNWRITABLE_ALIKE, {number, what, std::to_wstring(r.count)});
    // Looks at the findings themselves, since the worded problems no longer carry their kind.
    for (const Finding& finding : r.findings)
        if (finding.kind == "entry-subkey") return Text(IDS_REFUSED_UNWRITABLE_KEY, {number, what});
    return Text(IDS_REFUSED_UNWRITABLE, {number, what});
}
}  // namespace

std::wstring EditedMeanwhileText(const FavoEntry& seen, const FavoEntry& now)
{
    return Text(IDS_EDITED_MEANWHILE, {EntryWords(seen), ChangedTextsWords(seen, now)});
}

std::wstring ChangedMeanwhileText(const std::wstring& what, const FavoEntry& seen, const FavoEntry& now)
{
    return Text(IDS_CHANGED_MEANWHILE, {Capitalized(what), ChangedTextsWords(seen, now)});
}

std::wstring TakenAwayText(const std::wstring& what, const std::wstring& by)
{
    return Text(IDS_TAKEN_AWAY, {Capitalized(what), by});
}

namespace {
std::wstring Wide(const std::string& text)
{
    return WideFromUtf8(text);
}

// The first three phrases, and how many more there are.
std::wstring Joined(const std::vector<std::wstring>& phrases)
{
    // Five phrases give the first three and a remainder of 2; an empty list gives an empty text.
    constexpr size_t kShown = 3;
    std::wstring joined;
    for (size_t i = 0; i < phrases.size() && i < kShown; ++i) joined += (i ? Text(IDS_PHRASE_SEPARATOR) : L"") + phrases[i];
    if (phrases.size() > kShown) joined += Text(IDS_AND_MORE, {std::to_wstring(phrases.size() - kShown)});
    return joined;
}

// Words one change as a phrase for Joined or FailedWords. For added, changed and deleted keys, a
// number of 0 means the key has no entry number, so it is named by its quoted key instead.
std::wstring ChangeWords(const KeyChange& c)
{
    using Kind = KeyChange::Kind;
    const std::wstring number = std::to_wstring(c.number), key = QuotedName(c.key);
    switch (c.kind) {
    case Kind::keyDeleted: return Text(IDS_KEY_DELETED);
    case Kind::valuesChanged: return Text(IDS_KEY_VALUES_CHANGED);
    case Kind::added: return c.number ? Text(IDS_KEY_ENTRY_ADDED, {number}) : Text(IDS_KEY_OTHER_ADDED, {key});
    case Kind::changed: return c.number ? Text(IDS_KEY_ENTRY_CHANGED, {number}) : Text(IDS_KEY_OTHER_CHANGED, {key});
    case Kind::deleted: return c.number ? Text(IDS_KEY_ENTRY_DELETED, {number}) : Text(IDS_KEY_OTHER_DELETED, {key});
    case Kind::valueSet: return Text(IDS_KEY_VALUE_SET);
    case Kind::readsOther: return Text(IDS_KEY_READS_OTHER, {number, QuotedName(c.found), QuotedName(c.wrote)});
    case Kind::otherTexts: return Text(IDS_KEY_OTHER_TEXTS, {number});
    case Kind::otherCount:
        // The count chooses the singular or plural form and becomes %1, which makes the written
        // count %2.
        return CountText(IDS_KEY_OTHER_COUNT, static_cast<size_t>(c.count), {std::to_wstring(c.written)});
    case Kind::finding: {
        // ProblemsShown takes a list, hence the list of one; it may come back empty, so front()
        // needs the check.
        std::vector<std::wstring> problems = ProblemsShown({c.finding});
        return problems.empty() ? std::wstring() : problems.front();
    }
    }
    return L"";
}

std::wstring Phrases(const EditRefusal& refusal)
{
    std::vector<std::wstring> phrases;
    for (const KeyChange& change : refusal.changes) phrases.push_back(ChangeWords(change));
    return Joined(phrases);
}

// "main" or "other", as the list's words in the window's sentences.
std::wstring TheList(const EditRefusal& refusal)
{
    // Any name but that of list 2, an empty one included, is worded as list 1.
    return ListWords(refusal.list == ListName(2) ? 2 : 1);
}

std::wstring BackupWords(const EditRefusal& refusal)
{
    return Text(IDS_BACKUP_KEPT, {Wide(refusal.backup)});
}

std::wstring Number(long number)
{
    return std::to_wstring(number);
}

std::wstring AddedBeforeWords(const EditRefusal& r)
{
    return r.added ? CountText(IDS_ADDED_BEFORE, static_cast<size_t>(r.added)) : Text(IDS_NONE_ADDED);
}

// What the library refused to add (addRefused), and what the edit had added before it.
std::wstring RefusedAddWords(const EditRefusal& r)
{
    // CountText puts r.count at %1, so the entry number and the list arrive as %2 and %3.
    std::wstring what = r.kind == RefusalKind::keyInTheWay
                            ? CountText(IDS_KEY_IN_THE_WAY_WORDS, static_cast<size_t>(r.count), {Number(r.number), TheList(r)})
                            : Text(IDS_ADD_REFUSED, {Number(r.number)});
    // Joined without a space, so a space between the two has to come from the strings.
    return what + AddedBeforeWords(r);
}

// Why an edit failed: the failure's words, or the facts of the add the library refused or of the
// change of a program that ignores the lock.
std::wstring FailedWords(const EditRefusal& r)
{
    // Must be asked before the detail: a refused add is worded from its own numbers, and with an
    // empty detail it would otherwise be taken for another program's change.
    if (r.addRefused) return RefusedAddWords(r);
    // Without a detail there is no failed call to word; the first change stands for all of them.
    if (r.detail.empty())
        return Text(IDS_FOREIGN_PUT_BACK_FAILED,
                    {TheList(r), r.changes.empty() ? std::wstring() : ChangeWords(r.changes.front())});
    return FailedCallText(r.call, r.detail, r.fact, r.file);
}
}  // namespace

namespace {
std::wstring SentenceOf(const EditRefusal& r)
{
    switch (r.kind) {
    case RefusalKind::lockHeld: return Text(IDS_REFUSED_LOCK_HELD);
    case RefusalKind::changedSince: return Text(IDS_REFUSED_CHANGED_SINCE, {TheList(r), Phrases(r)});
    case RefusalKind::mayBeOverwritten:
        return Text(IDS_REFUSED_MAY_BE_OVERWRITTEN, {Number(r.number), TheList(r), BackupWords(r)});
    case RefusalKind::changedWhileWriting:
        return Text(IDS_REFUSED_CHANGED_WHILE_WRITING, {TheList(r), Phrases(r), BackupWords(r)});
    case RefusalKind::writerInTheWay:
        // A negative number is no entry number here but the mark of an added key, so it must be
        // caught before the sentences that print it.
        if (r.number < 0) return Text(IDS_REFUSED_KEY_ADDED, {TheList(r), BackupWords(r)});
        if (r.name.empty()) return Text(IDS_REFUSED_WRITER_IN_THE_WAY, {Number(r.number), TheList(r), BackupWords(r)});
        return Text(IDS_REFUSED_WRITER_IN_THE_WAY_NAMED,
                    {Number(r.number), TheList(r), BackupWords(r), QuotedName(r.name)});
    case RefusalKind::needsRepair:
    case RefusalKind::stoppedEditMark: return RepairFirstText(r.findings);
    case RefusalKind::entryNotWritable: return UnwritableEntryText(r);
    case RefusalKind::textNotStorable: return Text(IDS_REFUSED_NOT_STORABLE, {Joined(ProblemsShown(r.findings))});
    case RefusalKind::full:
        // The causes go from the most specific to the least: an add refused midway, a failed call,
        // a known limit exceeded, then the bare statement that the list is full.
        if (r.addRefused) return Text(IDS_REFUSED_FULL_WHILE_ADDING, {TheList(r), AddedBeforeWords(r)});
        if (r.call.step != FailedCall::Step::none) return Text(IDS_FAILED_NOTHING_CHANGED, {FailedCallText(r.call, r.detail)});
        // With 98 entries, 5 to add and a limit of 100, the sentence names 103 and 100. A limit of
        // 0 has no number to show and falls through to the general sentence.
        if (r.count + r.added > r.limit && r.limit > 0)
            return Text(IDS_REFUSED_TOO_MANY, {TheList(r), Number(r.count + r.added), Number(r.limit)});
        return Text(IDS_REFUSED_FULL, {TheList(r)});
    case RefusalKind::noSuchEntry: return Text(IDS_REFUSED_NO_SUCH_ENTRY, {TheList(r), Number(r.number)});
    case RefusalKind::noName: return Text(IDS_REFUSED_NO_NAME, {Number(r.number), TheList(r)});
    case RefusalKind::entryGone: return Text(IDS_REFUSED_ENTRY_GONE, {QuotedName(r.name), TheList(r)});
    case RefusalKind::entryChanged: return Text(IDS_REFUSED_ENTRY_CHANGED, {QuotedName(r.name)});
    // Here the sign of the number is a direction: negative is the top, anything else the bottom.
    case RefusalKind::atEnd: return Text(r.number < 0 ? IDS_REFUSED_AT_TOP : IDS_REFUSED_AT_BOTTOM, {TheList(r)});
    case RefusalKind::keyInTheWay: return Text(IDS_REFUSED_KEY_IN_THE_WAY, {RefusedAddWords(r)});
    case RefusalKind::backupGone: return Text(IDS_REFUSED_BACKUP_GONE, {Wide(r.file)});
    case RefusalKind::backupUnusable: return Text(IDS_REFUSED_BACKUP_UNUSABLE, {Wide(r.who), Wide(r.detail)});
    case RefusalKind::cannotTakeBack:
        if (r.takeBack) return TakeBackRefusedText(*r.takeBack);
        return Wide(r.detail);
    case RefusalKind::badInput: return FailedCallText(r.call, r.detail, r.fact, r.file);
    case RefusalKind::failed:
        // The order matters: an edit that changed nothing needs no word of a backup, and without a
        // backup name there is none to mention. Only then does putBack decide, and when it is
        // false the sentence carries both failures, the edit's and that of putting the list back.
        if (r.nothingChanged) return Text(IDS_FAILED_NOTHING_CHANGED, {FailedWords(r)});
        if (r.backup.empty()) return FailedWords(r);
        if (r.putBack) return Text(IDS_FAILED_PUT_BACK, {FailedWords(r), BackupWords(r)});
        return Text(IDS_FAILED_NOT_PUT_BACK, {FailedWords(r), FailedCallText(r.putBackCall, r.putBackDetail), BackupWords(r)});
    }
    // For a kind without a case above, the core's own detail is shown as it is.
    return Wide(r.detail);
}
}  // namespace

std::wstring FailureAdvice(FailureFact fact)
{
    // Empty for the other facts, so that RefusalText can append the result unconditionally.
    return fact == FailureFact::accessDenied ? Text(IDS_ACCESS_RIGHTS) : std::wstring();
}

std::wstring RefusalText(const EditRefusal& r)
{
    return SentenceOf(r) + FailureAdvice(r.fact);
}
