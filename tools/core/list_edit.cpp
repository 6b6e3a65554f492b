#include "list_edit.h"

#include <algorithm>

#include "backup_files.h"
#include "backup_folder.h"
#include "backup_retention.h"
#include "change_count.h"
#include "codepage_warning.h"
#include "failure.h"
#include "favorites.h"
#include "files.h"
#include "invisible.h"
#include "list_findings.h"
#include "unlocked_writes.h"
#include "utf8.h"
#include "writing.h"

namespace {
constexpr size_t kProblemsNamed = 3;

// The messages of the first few findings, and how many more there are.
std::string FirstMessages(const std::vector<Finding>& findings)
{
    std::string named;
    for (size_t i = 0; i < findings.size() && i < kProblemsNamed; ++i) named += (i ? "; " : "") + findings[i].message;
    if (findings.size() > kProblemsNamed) named += "; and " + std::to_string(findings.size() - kProblemsNamed) + " more";
    return named;
}

[[noreturn]] void RefuseList(const std::string& listName, const std::string& command, std::vector<Finding> departures)
{
    std::string message = "favo " + command + " writes only lists that the library's calls can give back whole, "
                          "and list " + listName + " holds more: " + FirstMessages(departures) +
                          "; nothing was changed; " + SeeCheck(listName);
    throw ListNeedsRepair(message, std::move(departures));
}

// The texts of the list that reading them through the code page and writing them back would
// change, each as check names it, that `after` would still write: a text that the edit replaces
// or drops is not written back. A text of `after` that reads as such a text may be it, so it
// counts as written back.
std::vector<Finding> UnkeptTextsWrittenBack(const std::optional<StoredKey>& key,
                                            const std::vector<FavoEntry>& before,
                                            const std::vector<FavoEntry>& after)
{
    std::vector<Finding> kept;
    if (!key) return kept;
    for (const Finding& finding : FindDepartures(key)) {
        if (finding.kind != "code-page") continue;
        std::optional<long> number = EntryNumberOfName(WideFromUtf8(finding.key));
        if (!number || *number > static_cast<long>(before.size())) continue;
        for (const EntryField& field : kEntryFields) {
            if (!SameName(WideFromUtf8(field.valueName), WideFromUtf8(finding.value))) continue;
            const auto& read = before[static_cast<size_t>(*number - 1)].*field.text;
            if (std::any_of(after.begin(), after.end(), [&](const FavoEntry& entry) { return entry.*field.text == read; }))
                kept.push_back(finding);
        }
    }
    return kept;
}

// The option of favo set that gives a value: "Name" is --name, "CabiPath" --cabi-path.
std::string OptionWordOf(const std::string& valueName)
{
    std::string word;
    for (char c : valueName) word += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return word == "cabipath" ? "cabi-path" : word;
}

// Refuses, before any change, to write back texts that would not be kept as stored.
void RefuseUnkeptTexts(const std::vector<Finding>& unkept, const std::string& listName, const std::string& command)
{
    if (unkept.empty()) return;
    const Finding& first = unkept.front();
    throw FavoFailure(kExitUsage, "favo " + command + " would write texts of list " + listName + " back changed, so it "
                          "changed nothing: " + FirstMessages(unkept) + ". Replace such a text (favo set " + listName + " " +
                          first.key + " --" + OptionWordOf(first.value) + " TEXT) or remove its entry, or run favo "
                          "where the code page holds its characters");
}

// The word that names the command in its backup's file name: favo-main-set-backup-...json.
std::string FileWord(const std::string& command)
{
    if (command.find("--restore") != std::string::npos) return "restore";
    return command.substr(0, command.find(' '));
}

// Makes the list key hold what `wanted` holds, but with `mark` as its command mark, which is
// written first and stays until the rest is right; throws FavoFailure unless the key reads
// back so.
void MakeListLike(const std::wstring& path, const std::string& listName, StoredKey wanted, const StoredValue& mark)
{
    WriteStoredValue(path, mark);
    std::erase_if(wanted.values, [](const StoredValue& value) { return SameName(value.name, kCommandMarkValue); });
    wanted.values.push_back(mark);
    MakeStoredKeyLike(path, wanted);
    std::optional<StoredKey> now = ReadStoredKey(path);
    if (!now || !SameStoredKey(*now, wanted))
        throw FavoFailure(kExitFailed, "list " + listName + " does not read back as its backup holds it");
}

// The last step: the mark's value as `wanted` holds it, which is normally not at all.
void SettleMark(const std::wstring& path, const StoredKey& wanted)
{
    if (const StoredValue* own = FindStoredValue(wanted, kCommandMarkValue))
        WriteStoredValue(path, *own);
    else
        DeleteStoredValue(path, kCommandMarkValue);
}

// The backup file's bytes, unread when it is larger than any backup; a backup of the backup
// folder that is gone was pruned, and says so.
std::string ReadBackupToRestore(const std::string& file)
{
    try {
        return ReadWholeFile(file, kLargestBackupBytes);
    } catch (const FileTooLarge& tooLarge) {
        throw FavoFailure(kExitUsage, file + ": it is " + SizeText(tooLarge.bytes) + " long, and a backup takes " +
                                          SizeText(kLargestBackupBytes) + " at most, so it is no backup of a list; "
                                          "nothing was changed");
    } catch (const FavoFailure& failure) {
        std::wstring wide = WideFromUtf8(file), folder = BackupFolderPath();
        bool gone = GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES && !folder.empty() &&
                    lstrcmpiW(wide.substr(0, folder.size()).c_str(), folder.c_str()) == 0;
        if (!gone) throw;
        throw FavoFailure(failure.code, file + " does not exist: edits keep only the newest backups of each list "
                                        "and prune the others ('favo help backups'), and 'favo backups' lists those "
                                        "that are kept; nothing was changed");
    }
}

// An edit from its backup to its last step.
class MarkedEdit {
public:
    MarkedEdit(int list, const std::string& listName, const std::string& command,
               const std::optional<StoredKey>& key, const FrontEnd& frontEnd)
        : path_(ListKeyPath(list)), listName_(listName), old_(key.value_or(StoredKey{}))
    {
        mark_.command = (frontEnd.program.empty() ? std::string("favo") : frontEnd.program) + " " + command;
        mark_.backup = WriteBackupFile("favo-" + listName + "-" + FileWord(command) + "-backup",
                                          ListBackupToJson({listName, old_}));
        if (frontEnd.backupSaved) frontEnd.backupSaved(listName, mark_.backup);
        PauseForTest("before-first-change");
        RequireListAsRead(list, listName, mark_.command, key);
        try {
            if (!key) CreateStoredKey(path_);  // the mark needs a key to stand on
            WriteStoredValue(path_, CommandMarkValue(mark_));
        } catch (const FavoFailure& failure) {
            throw FavoFailure(kExitFailed, std::string(failure.what()) + "; nothing was changed");
        }
    }

    // The new list is whole: says so in the mark, then settles the mark as `wanted` holds it.
    void Finish(const StoredKey& wanted = StoredKey{})
    {
        mark_.written = true;
        WriteStoredValue(path_, CommandMarkValue(mark_));
        SettleMark(path_, wanted);
    }

    // After a failure halfway: the list as it was, or the mark stays for favo repair.
    [[noreturn]] void PutBack(const FavoFailure& failure)
    {
        mark_.written = false;  // what is put back is no longer the new list
        try {
            MakeListLike(path_, listName_, old_, CommandMarkValue(mark_));
            SettleMark(path_, old_);
        } catch (const FavoFailure& again) {
            throw FavoFailure(kExitFailed, std::string(failure.what()) + "; putting list " + listName_ +
                                               " back failed too (" + again.what() + "): 'favo repair " + listName_ +
                                               "' puts it back from " + mark_.backup);
        }
        throw FavoFailure(kExitFailed, std::string(failure.what()) + "; list " + listName_ +
                                           " was put back as it was (its backup stays in " + mark_.backup + ")");
    }

    const std::string& backup() const { return mark_.backup; }
    const std::string& who() const { return mark_.command; }

    // Once the edit has finished: the backups the rule lets go, never this edit's own.
    void Prune(const FrontEnd& frontEnd) const
    {
        std::vector<std::string> inUse = frontEnd.backupsInUse;
        inUse.push_back(mark_.backup);
        PrunedBackups pruned = PruneBackupsAfterEdit(inUse);
        TellPruned(frontEnd, pruned.paths, pruned.bytes);
    }
    StoredValue markValue() const { return CommandMarkValue(mark_); }

private:
    std::wstring path_;
    std::string listName_;
    StoredKey old_;
    CommandMark mark_;
};
}  // namespace

ListForEdit ReadListForEdit(int list, const std::string& listName, const std::string& command, bool)
{
    ListForEdit read;
    try {
        read.key = ReadStoredKey(ListKeyPath(list));
    } catch (const FavoFailure& failure) {
        throw FavoFailure(failure.code, std::string(failure.what()) + "; nothing was changed");
    }
    std::vector<Finding> departures;
    // An entry without a Name passes to the caller (RequireNames); a text the code page changes
    // only matters to an edit that writes it back (RewriteList).
    for (const Finding& finding : FindDepartures(read.key))
        if (finding.kind != "no-name" && finding.kind != "code-page") departures.push_back(finding);
    if (!departures.empty()) RefuseList(listName, command, std::move(departures));
    // The key holds the entries too: reading them again through the library would double
    // the cost of every edit.
    if (read.key) read.entries = EntriesAsLibraryReadsThem(*read.key);
    return read;
}

std::vector<FavoEntry> EntriesAsLibraryReadsThem(const StoredKey& list)
{
    std::vector<FavoEntry> entries;
    for (const StoredKey* key : ShapeOf(list).entries) {
        FavoEntry entry;
        entry.number = static_cast<long>(entries.size()) + 1;
        for (const EntryField& field : kEntryFields) {
            const StoredValue* value = FindStoredValue(*key, WideFromUtf8(field.valueName));
            if (!value || value->type != REG_SZ) continue;
            std::wstring stored(reinterpret_cast<const wchar_t*>(value->data.data()), value->data.size() / 2);
            entry.*field.text = Utf8FromWide(ReadThroughAnsiCodePage(stored.substr(0, stored.find(L'\0'))));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<FavoEntry> ReadWholeList(int list)
{
    ListRead read = ReadList(list);
    if (!read.unreadable.empty()) {
        UnreadableEntry why = WhyUnreadable(list, read.unreadable.front());
        throw FavoFailure(kExitFailed, why.text + ", so the list could not be written back without it; nothing "
                                       "was changed; " + why.advice);
    }
    return read.entries;
}

void RequireEntry(const std::vector<FavoEntry>& entries, long number, const std::string& listName)
{
    if (number >= 1 && number <= static_cast<long>(entries.size())) return;
    throw FavoFailure(kExitUsage, "list " + listName + " has no entry " + std::to_string(number) + " (it holds " +
                                      Entries(static_cast<long>(entries.size())) + "); nothing was changed");
}

void RequireNoStoppedEdit(int list, const std::string& listName, const std::string& command)
{
    std::optional<StoredKey> values = ReadKeyValues(ListKeyPath(list));
    std::optional<CommandMark> mark = values ? CommandMarkOf(*values) : std::nullopt;
    if (!mark) return;
    Finding stopped{"stopped-command", "", Utf8FromWide(kCommandMarkValue), StoppedCommandMessage(*mark)};
    throw ListNeedsRepair("favo " + command + " refuses list " + listName + " while it holds the mark of a stopped "
                          "edit, since the list may be half-written: " + stopped.message + "; nothing was changed. Run 'favo repair " + listName +
                          "' first", {stopped});
}

void RequireTextsKept(const std::optional<StoredKey>& key, const std::string& listName, const std::string& command)
{
    std::vector<Finding> unkept;
    for (const Finding& finding : FindDepartures(key))
        if (finding.kind == "code-page") unkept.push_back(finding);
    RefuseUnkeptTexts(unkept, listName, command);
}

void RequireNames(const std::vector<FavoEntry>& entries, const std::string& listName)
{
    for (const FavoEntry& entry : entries)
        if (!entry.name)
            // Repair keeps such an entry as it is; a Name is what lets it be written back.
            throw FavoFailure(kExitUsage, "entry " + std::to_string(entry.number) + " of list " + listName +
                                               " has no Name text, and the library writes no entry without one, "
                                               "so it would be lost; nothing was changed. Give it a Name first: "
                                               "favo set " + listName + " " + std::to_string(entry.number) +
                                               " --name TEXT");
}

std::string RewriteList(int list, const std::string& listName, const std::string& command, const ListForEdit& before,
                        const std::vector<FavoEntry>& after, const FrontEnd& frontEnd)
{
    RequireNames(after, listName);  // before warning of texts that would not be written at all
    RefuseUnkeptTexts(UnkeptTextsWrittenBack(before.key, before.entries, after), listName, command);
    // Texts read back pass through the code pages again, and a changed one is warned of.
    for (size_t i = 0; i < after.size(); ++i) WarnAboutEntry(after[i], "entry " + std::to_string(i + 1), frontEnd);
    return ReplaceEntries(list, listName, command, before, after, frontEnd);
}

std::string ReplaceEntries(int list, const std::string& listName, const std::string& command,
                           const ListForEdit& before, const std::vector<FavoEntry>& after, const FrontEnd& frontEnd)
{
    RequireNames(after, listName);
    MarkedEdit edit(list, listName, command, before.key, frontEnd);
    try {
        if (!before.entries.empty() && !ClearList(list))
            throw FavoFailure(kExitFailed, "could not delete every entry of list " + listName);
        AppendEntries(list, listName, after);
        edit.Finish();
    } catch (const FavoFailure& failure) {
        edit.PutBack(failure);
    }
    // Outside the put-back: what another program wrote meanwhile is not to be overwritten again.
    PauseForTest("after-last-change");
    RequireListAsWritten(list, listName, edit.who(), after, edit.backup());
    edit.Prune(frontEnd);
    return edit.backup();
}

namespace {
StoredKey EntryValues(const StoredKey& entry)
{
    StoredKey values{L"", entry.values, {}};
    std::erase_if(values.values, [](const StoredValue& value) { return SameName(value.name, kRepairMarkValue); });
    return values;
}

// The entry keys of `now` whose values no entry key of `kept` holds: putting `kept` in place
// drops them.
std::vector<std::string> EntriesDroppedBy(const StoredKey& now, const StoredKey& kept)
{
    std::vector<std::string> dropped;
    std::vector<const StoredKey*> keptEntries = ShapeOf(kept).entries;
    for (const StoredKey* entry : ShapeOf(now).entries) {
        StoredKey values = EntryValues(*entry);
        bool held = std::any_of(keptEntries.begin(), keptEntries.end(),
                                [&](const StoredKey* old) { return SameStoredKey(EntryValues(*old), values); });
        if (!held) dropped.push_back(EntryInWords(*entry));
    }
    return dropped;
}
}  // namespace

ListBackup ReadBackupForRestore(const std::string& file, const std::string& listName)
{
    ListBackup backup = ListBackupFromJson(ReadBackupToRestore(file), file);
    if (backup.list != listName)
        throw FavoFailure(kExitUsage, file + " is a backup of list " + backup.list + ", not of list " + listName +
                                          "; nothing was changed");
    return backup;
}

std::string RestoreList(int list, const std::string& listName, const std::string& file, const FrontEnd& frontEnd)
{
    return RestoreList(list, listName, file, ReadBackupForRestore(file, listName), frontEnd);
}

std::string RestoreList(int list, const std::string& listName, const std::string& file, const ListBackup& backup,
                        const FrontEnd& frontEnd, std::vector<std::string>* dropped)
{
    std::wstring path = ListKeyPath(list);
    std::optional<StoredKey> now = ReadStoredKey(path);
    MarkedEdit edit(list, listName, "repair --restore", now, frontEnd);
    if (dropped && now) *dropped = EntriesDroppedBy(*now, backup.key);
    try {
        MakeListLike(path, listName, backup.key, edit.markValue());
        edit.Finish(backup.key);
    } catch (const FavoFailure& failure) {
        edit.PutBack(failure);
    }
    now = ReadStoredKey(path);
    if (!now || !SameStoredKey(*now, backup.key))
        throw FavoFailure(kExitFailed, "list " + listName + " does not read back as " + file +
                                           " holds it; the list as it was is saved in " + edit.backup());
    edit.Prune(frontEnd);
    return edit.backup();
}

std::optional<std::string> FinishStoppedEdit(int list, const std::string& listName, const StoredKey& key,
                                             std::vector<std::string>* dropped)
{
    std::optional<CommandMark> mark = CommandMarkOf(key);
    if (!mark) return std::nullopt;
    std::wstring path = ListKeyPath(list);
    const std::string& command = mark->command;
    if (mark->written) {
        DeleteStoredValue(path, kCommandMarkValue);
        return "took away the mark of " + command + ", which was stopped after it had written list " + listName +
               " whole";
    }
    ListBackup backup;
    try {
        backup = ListBackupFromJson(ReadBackupToRestore(mark->backup), mark->backup);
        if (backup.list != listName)
            throw FavoFailure(kExitUsage, mark->backup + " is a backup of list " + backup.list);
    } catch (const FavoFailure& failure) {
        throw FavoFailure(kExitFailed, "the backup of the stopped " + command + " cannot be used (" + failure.what() +
                                           "), so list " + listName + " was left as it is; put back another "
                                           "backup with 'favo repair " + listName + " --restore FILE'");
    }
    if (dropped) *dropped = EntriesDroppedBy(key, backup.key);
    MakeListLike(path, listName, backup.key, *FindStoredValue(key, kCommandMarkValue));
    SettleMark(path, backup.key);
    return "put list " + listName + " back as it was before " + command + ", which was stopped before it had "
           "finished (from " + mark->backup + ")";
}
