#include "texts/refusal_words.h"

#include <cwctype>
#include <vector>

#include "core/utf8.h"
#include "texts/action_words.h"
#include "texts/list_repair_words.h"
#include "core/finding_words.h"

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

// An entry that holds what the window cannot write again, which the edit would have written.
std::wstring UnwritableEntryText(const EditRefusal& r)
{
    std::vector<std::string> problems = ProblemsInUserWords(r.findings);
    std::wstring what = problems.empty() ? L"it holds what the library cannot write" : WideFromUtf8(problems.front());
    if (problems.size() > 1) what += L" (and " + std::to_wstring(problems.size() - 1) + L" more)";
    std::wstring entry = L"entry " + std::to_wstring(r.number);
    if (r.count > 1)
        return entry + L" holds what this window cannot write (" + what + L"), and " + std::to_wstring(r.count) +
               L" entries look like it, so the edit cannot tell which one it moves. Nothing was changed. Remove that "
               L"entry first; the other entries can be edited as they are.";
    for (const Finding& finding : r.findings)
        if (finding.kind == "entry-subkey")
            return entry + L" holds a key of its own (" + what + L"), which writing it again would drop. Nothing was "
                   L"changed. List > Repair, deleting the keys that are not entries, mends it; its backup keeps them.";
    return L"the edit would write " + entry + L" again, and lose what the library cannot write (" + what +
           L"). Nothing was changed. Give that value a text with Edit, or remove the entry; the other entries can be "
           L"edited as they are.";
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

namespace {
std::wstring Wide(const std::string& text)
{
    return WideFromUtf8(text);
}

std::wstring Phrases(const EditRefusal& refusal)
{
    return Wide(FirstPhrases(refusal.changes));
}

std::wstring TheList(const EditRefusal& refusal)
{
    return L"the " + Wide(refusal.list) + L" list";
}

std::wstring BackupWords(const EditRefusal& refusal)
{
    return L" The list as it was is kept in " + Wide(refusal.backup) + L".";
}
}  // namespace

std::wstring RefusalText(const EditRefusal& r)
{
    switch (r.kind) {
    case RefusalKind::lockHeld:
        return L"another program holds the write lock of the favorites lists; nothing was changed.";
    case RefusalKind::changedSince:
        return L"a program that does not take the write lock changed " + TheList(r) + L" meanwhile (" + Phrases(r) +
               L"). Nothing was changed, and what that program wrote is kept; look at the list and try again.";
    case RefusalKind::mayBeOverwritten:
        return L"a program that does not take the write lock wrote into entry " + std::to_wstring(r.number) + L" of " +
               TheList(r) + L" just as it was being rewritten, and what it wrote there may be lost. Nothing was "
               L"changed: the list is as it was read." + BackupWords(r);
    case RefusalKind::changedWhileWriting:
        return L"a program that does not take the write lock changed " + TheList(r) + L" while it was written: " +
               Phrases(r) + L". What that program wrote may be lost." + BackupWords(r) +
               L" Undo puts it back.";
    case RefusalKind::writerInTheWay:
        if (r.number < 0)
            return L"a program that does not take the write lock added an entry to " + TheList(r) + L" while it was "
                   L"written, so the edit stopped halfway and left the list as it is; List > Repair puts it back as "
                   L"it was, without what that program wrote." + BackupWords(r);
        return L"a program that does not take the write lock wrote entry " + std::to_wstring(r.number) + L" of " +
               TheList(r) + (r.name.empty() ? std::wstring() : L" (\"" + Wide(r.name) + L"\")") +
               L" while it was written, so the edit stopped halfway and left the list as it is; List > Repair puts "
               L"it back as it was, without what that program wrote." + BackupWords(r);
    case RefusalKind::needsRepair:
    case RefusalKind::stoppedEditMark: return RepairFirstText(r.findings);
    case RefusalKind::entryNotWritable: return UnwritableEntryText(r);
    case RefusalKind::textNotStorable:
        return Wide(FirstPhrases(r.changes)) + L". Nothing was changed: the list cannot be written back as it is.";
    case RefusalKind::full:
        if (r.count + r.added > r.limit && r.limit > 0)
            return TheList(r) + L" would hold " + std::to_wstring(r.count + r.added) + L" entries, more than the " +
                   std::to_wstring(r.limit) + L" it takes. Nothing was changed.";
        return TheList(r) + L" is full. Nothing was changed.";
    case RefusalKind::noSuchEntry:
        return TheList(r) + L" has no entry " + std::to_wstring(r.number) + L" any more. Nothing was changed.";
    case RefusalKind::noName:
        return L"entry " + std::to_wstring(r.number) + L" of " + TheList(r) + L" has no Name, and the library "
               L"writes no entry without one, so it would be lost. Nothing was changed; give it a Name first (Edit).";
    case RefusalKind::entryGone:
        return L"the entry \"" + Wide(r.name) + L"\" is no longer in list " + Wide(r.list) +
               L": another program changed the list. Nothing was changed.";
    case RefusalKind::entryChanged:
        return L"another program changed the entry \"" + Wide(r.name) + L"\" since it was shown. Nothing was changed.";
    case RefusalKind::atEnd:
        return std::wstring(L"the selection is at the ") + (r.number < 0 ? L"top" : L"bottom") + L" of list " +
               Wide(r.list) + L" already. Nothing was changed.";
    case RefusalKind::keyInTheWay:
        return Wide(r.detail) + L". List > Repair mends the list.";
    case RefusalKind::backupGone:
        return Wide(r.file) + L" is no longer kept: later edits have pruned it. Nothing was changed.";
    case RefusalKind::backupUnusable:
        return L"the backup of the stopped " + Wide(r.who) + L" cannot be used (" + Wide(r.detail) +
               L"), so the list was left as it is.";
    case RefusalKind::badInput:
    case RefusalKind::cannotTakeBack: return Wide(r.detail);
    case RefusalKind::failed:
        if (r.nothingChanged) return Wide(r.detail) + L"; nothing was changed.";
        if (r.backup.empty()) return Wide(r.detail);
        if (r.putBack) return Wide(r.detail) + L"; the list was put back as it was." + BackupWords(r);
        return Wide(r.detail) + L"; putting the list back failed too (" + Wide(r.putBackDetail) +
               L"): List > Repair puts it back." + BackupWords(r);
    }
    return Wide(r.detail);
}
