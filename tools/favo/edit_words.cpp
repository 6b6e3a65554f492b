#include "edit_words.h"

#include "change_words.h"
#include "console_front_end.h"

#include "Quentil.h"

namespace {
constexpr char kLockHeldMessage[] =
    "the write lock is held by another program; nothing was changed. Try again when it has finished, "
    "or give --wait SECONDS.";

std::string Seconds(long seconds)
{
    return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// The option of favo set that gives a value: "Name" is --name, "CabiPath" --cabi-path.
std::string OptionWordOf(const std::string& valueName)
{
    std::string word;
    for (char c : valueName) word += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return word == "cabipath" ? "cabi-path" : word;
}
}  // namespace

std::string OptionOfValue(const std::string& valueName)
{
    for (const EntryField& field : kEntryFields)
        if (valueName == field.valueName) return "--" + OptionWordOf(valueName);
    return "";
}

namespace {
// An entry the edit would write again, losing what the library cannot write, in favo's words
// with the way out: a text for each such value, or the entry removed; the rest of the list
// stays editable.
std::string UnwritableEntrySentence(const EditRefusal& r)
{
    const std::string number = std::to_string(r.number), list = r.list;
    const std::string entry =
        "entry " + number + (r.name.empty() ? "" : " (" + Quoted(r.name) + ")") + " of list " + list;
    const std::string closing = "; nothing was changed, and the other entries can be edited as they are. 'favo check " +
                                list + "' shows what the list holds";
    if (r.count > 1)
        return "favo " + r.who + " would move " + entry + ", which holds what the library cannot write (" +
               FindingPhrases(r.findings) + "), but " + std::to_string(r.count) + " entries read as it does and are "
               "stored otherwise, so favo cannot tell which one it moves. Remove it first (favo remove " + list + " " +
               number + ")" + closing;
    bool ownKey = false, otherValue = false;
    std::string options;
    for (const Finding& finding : r.findings) {
        ownKey = ownKey || finding.kind == "entry-subkey";
        std::string option = OptionOfValue(finding.value);
        if (option.empty()) otherValue = true;
        else if (options.find(option + " ") == std::string::npos) options += " " + option + " TEXT";
    }
    if (ownKey)
        return "favo " + r.who + " would write " + entry + " again, and it holds " + FindingPhrases(r.findings) +
               ", which a rewrite never drops; 'favo repair " + list + " --remove-foreign' deletes such keys, keeping "
               "them in its backup" + closing;
    std::string wayOut = otherValue ? "Remove the entry (favo remove " + list + " " + number + ")"
                                    : "Give each such value a text in the same edit (favo set " + list + " " + number +
                                          options + ") or remove the entry (favo remove " + list + " " + number + ")";
    return "favo " + r.who + " would write " + entry + " again through the library, which would lose what it cannot "
           "write: " + FindingPhrases(r.findings) + ". " + wayOut + closing;
}

std::string Failed(const EditRefusal& r)
{
    std::string detail = r.addRefused       ? RefusedAddWords(r)
                         : r.detail.empty() ? "list " + r.list + " was changed by a program that does not take the "
                                              "write lock (" + (r.changes.empty() ? "" : ChangePhrase(r.changes.front(), r.who)) +
                                              "), and putting back what " + r.who + " had deleted failed"
                                            : FavoWords(r.detail, r.fact, r.file);
    if (r.nothingChanged) return detail + "; nothing was changed";
    if (r.backup.empty()) return detail;
    if (r.putBack) return detail + "; list " + r.list + " was put back as it was (its backup stays in " + r.backup + ")";
    return detail + "; putting list " + r.list + " back failed too (" + r.putBackDetail + "): 'favo repair " + r.list +
           "' puts it back from " + r.backup;
}
}  // namespace

std::string SeeCheck(const std::string& listName)
{
    return "run 'favo check " + listName + "' to see what the list holds, and 'favo repair " + listName +
           "' to mend it";
}

std::string AdviceFor(const UnreadableEntry& why, const std::string& listName)
{
    if (why.pastLimit)
        return "run 'favo check " + listName + "' to see it, and 'favo repair " + listName +
               "' to delete it, keeping its texts in a backup";
    return why.accessDenied ? std::string(kAccessRightsAdvice) : SeeCheck(listName);
}

ExitCode ExitCodeOf(const EditRefusal& refusal)
{
    switch (refusal.kind) {
    case RefusalKind::lockHeld: return kExitLockHeld;
    case RefusalKind::full: return kExitListFull;
    case RefusalKind::needsRepair:
    case RefusalKind::entryNotWritable:
    case RefusalKind::textNotStorable:
    case RefusalKind::stoppedEditMark:
    case RefusalKind::noName:
    case RefusalKind::noSuchEntry:
    case RefusalKind::entryGone:
    case RefusalKind::entryChanged:
    case RefusalKind::atEnd:
    case RefusalKind::backupGone:
    case RefusalKind::badInput:
    case RefusalKind::cannotTakeBack: return kExitUsage;
    default: return kExitFailed;
    }
}

std::string RefusalSentence(const EditRefusal& r)
{
    const std::string& list = r.list;
    switch (r.kind) {
    case RefusalKind::lockHeld:
        if (r.waitedSeconds <= 0) return kLockHeldMessage;
        return "the write lock was still held by another program after waiting " + Seconds(r.waitedSeconds) +
               "; nothing was changed. Try again when it has finished, or wait longer.";
    case RefusalKind::changedSince:
        return "list " + list + " was changed after " + r.who + " had read it, by a program that does not take the "
               "write lock (" + ChangePhrases(r) + "); nothing was changed. Look at the list, then run it again";
    case RefusalKind::mayBeOverwritten:
        return "list " + list + " was written by a program that does not take the write lock while " + r.who +
               " deleted its entries, and what it wrote into entry " + std::to_string(r.number) + " just as " + r.who +
               " deleted it may be lost; " + r.who + " stopped, changed nothing and put the list back as it read it "
               "(kept in " + r.backup + "). Look at the list, then run it again";
    case RefusalKind::changedWhileWriting:
        return "list " + list + " was changed while " + r.who + " wrote it, by a program that does not take the "
               "write lock: " + ChangePhrases(r) + ". What that program wrote may be lost; the list as " +
               r.who + " found it is kept in " + r.backup + " ('favo repair " + list + " --restore' and that file "
               "put it back)";
    case RefusalKind::writerInTheWay:
        if (r.number < 0)
            return r.who + " stopped halfway: a program that does not take the write lock added an entry key to list " +
                   list + " while " + r.who + " rewrote it, so the list was full before " + r.who + " had written it "
                   "whole; the list is left as it is, marked, and the list as " + r.who + " found it is kept in " +
                   r.backup + ". 'favo check " + list + "' shows what the list holds now; 'favo repair " + list +
                   "' puts it back as it was, without what that program wrote";
        return r.who + " stopped halfway: entry " + std::to_string(r.number) + " of list " + list + " was written by "
               "a program that does not take the write lock while " + r.who + " rewrote the list" +
               (r.name.empty() ? std::string() : " (it holds " + Quoted(r.name) + ")") + ", and is left as that "
               "program wrote it; the list is left as it is, marked, and the list as " + r.who + " found it is kept "
               "in " + r.backup + ". 'favo check " + list + "' shows what the list holds now; 'favo repair " + list +
               "' puts it back as it was, without what that program wrote";
    case RefusalKind::textNotStorable: {
        const Finding& first = r.findings.front();
        return "favo " + r.who + " would write texts of list " + list + " back changed, so it changed nothing: " +
               FindingPhrases(r.findings) + ". Replace such a text (favo set " + list + " " + first.key + " --" +
               OptionWordOf(first.value) + " TEXT) or remove its entry, or run favo where the code page holds its "
               "characters";
    }
    case RefusalKind::stoppedEditMark:
        return "favo " + r.who + " refuses list " + list + " while it holds the mark of a stopped edit, since the "
               "list may be half-written: " + r.detail + "; nothing was changed. Run 'favo repair " + list + "' first";
    case RefusalKind::entryNotWritable: return UnwritableEntrySentence(r);
    case RefusalKind::needsRepair:
        return "favo " + r.who + " writes only lists that the library's calls can give back whole, and list " + list +
               " holds more: " + FindingPhrases(r.findings) + "; nothing was changed; " + SeeCheck(list);
    case RefusalKind::full:
        if (r.addRefused) return RefusedAddWords(r);
        if (r.count >= r.limit)
            return "list " + list + " is full: it holds " + std::to_string(r.count) + " entries, the most it takes "
                   "is " + std::to_string(r.limit) + "; nothing was changed";
        return "list " + list + " would hold " + std::to_string(r.count + r.added) + " entries, more than " +
               std::to_string(r.limit) + "; nothing was changed";
    case RefusalKind::noSuchEntry:
        return "list " + list + " has no entry " + std::to_string(r.number) + " (it holds " + Entries(r.count) +
               "); nothing was changed";
    case RefusalKind::noName:
        return "entry " + std::to_string(r.number) + " of list " + list + " has no Name text, and the library writes "
               "no entry without one, so it would be lost; nothing was changed. Give it a Name first: favo set " +
               list + " " + std::to_string(r.number) + " --name TEXT";
    case RefusalKind::entryGone:
        return "the entry " + Quoted(r.name) + " is no longer in list " + list + ": another program changed the "
               "list; nothing was changed";
    case RefusalKind::entryChanged:
        return "another program changed the entry " + Quoted(r.name) + " since it was shown; nothing was changed";
    case RefusalKind::atEnd:
        return std::string("the selection is at the ") + (r.number < 0 ? "top" : "bottom") + " of list " + list +
               " already; nothing was changed";
    case RefusalKind::keyInTheWay: return RefusedAddWords(r) + "; " + SeeCheck(list);
    case RefusalKind::backupGone:
        return r.file + " does not exist: edits keep only the newest backups of each list and prune the others "
               "('favo help backups'), and 'favo backups' lists those that are kept; nothing was changed";
    case RefusalKind::backupUnusable:
        return "the backup of the stopped " + r.who + " cannot be used (" + r.detail + "), so list " + list +
               " was left as it is; put back another backup with 'favo repair " + list + " --restore FILE'";
    case RefusalKind::badInput: return FavoWords(r.detail, r.fact, r.file);
    case RefusalKind::cannotTakeBack: return r.detail;
    case RefusalKind::failed: return Failed(r);
    }
    return r.detail;
}

void FailWith(const EditRefusal& refusal)
{
    throw FavoFailure(ExitCodeOf(refusal), RefusalSentence(refusal));
}

EditOutcome RunEditOrFail(const EditRequest& request)
{
    EditOutcome outcome = RunEdit(request, ConsoleFrontEnd());
    if (!outcome.done) FailWith(outcome.refusal);
    return outcome;
}

void UnderWriteLockOrFail(long waitSeconds, const std::function<void()>& work)
{
    try {
        if (std::optional<EditRefusal> refused = RunUnderWriteLock(waitSeconds, ConsoleFrontEnd(), work))
            FailWith(*refused);
    } catch (const EditRefused& refused) {
        FailWith(refused.refusal);
    }
}
