#include "list_edit.h"

#include <algorithm>

#include "backup_files.h"
#include "backup_folder.h"
#include "backup_retention.h"
#include "carried_entries.h"
#include "change_count.h"
#include "codepage_warning.h"
#include "command_mark.h"
#include "edit_refusal.h"
#include "failure.h"
#include "files.h"
#include "list_backup.h"
#include "list_findings.h"
#include "registry_change_wait.h"
#include "platform/reg_key.h"
#include "unlocked_writes.h"
#include "utf8.h"
#include "writing.h"

extern "C" NTSTATUS NTAPI NtDeleteKey(HANDLE key);

namespace {
// The texts of the list that reading them through the code page and writing them back would
// change, each as check names it, that `after` would still write: a text that the edit replaces
// or drops is not written back, nor one of an entry carried over as stored. A text of `after`
// that reads as such a text may be it, so it counts as written back.
std::vector<Finding> UnkeptTextsWrittenBack(const std::optional<StoredKey>& key,
                                            const std::vector<FavoEntry>& before,
                                            const std::vector<FavoEntry>& after,
                                            const std::vector<const StoredKey*>& carried)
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
            for (size_t i = 0; i < after.size(); ++i)
                if (!carried[i] && after[i].*field.text == read) {
                    kept.push_back(finding);
                    break;
                }
        }
    }
    return kept;
}

// Refuses (textNotStorable), before any change, to write back texts that would not be kept as
// stored.
void RefuseUnkeptTexts(const std::vector<Finding>& unkept, const ListRef& list, const std::string& command)
{
    if (unkept.empty()) return;
    EditRefusal refusal;
    refusal.kind = RefusalKind::textNotStorable;
    refusal.list = list.name;
    refusal.who = command;
    refusal.findings = unkept;
    Refuse(refusal);
}

// The word that names the command in its backup's file name: favo-main-set-backup-...json.
std::string FileWord(const std::string& command)
{
    // "repair --restore" gives "restore" and "set 3 --name X" gives "set"; a command without a
    // space is kept whole, as substr then gets npos.
    if (command.find("--restore") != std::string::npos) return "restore";
    return command.substr(0, command.find(' '));
}

EditRefusal Refusal(RefusalKind kind, const ListRef& list, const std::string& who)
{
    EditRefusal refusal;
    refusal.kind = kind;
    refusal.list = list.name;
    refusal.who = who;
    return refusal;
}

// Makes the list key hold what `wanted` holds, but with `mark` as its command mark, which is
// written first and stays until the rest is right; throws CoreFailure unless the key reads
// back so.
void MakeListLike(const ListRef& list, StoredKey wanted, const StoredValue& mark)
{
    WriteStoredValue(list.keyPath, mark);
    std::erase_if(wanted.values, [](const StoredValue& value) { return SameName(value.name, kCommandMarkValue); });
    wanted.values.push_back(mark);
    MakeStoredKeyLike(list.keyPath, wanted);
    std::optional<StoredKey> now = ReadStoredKey(list.keyPath);
    if (!now || !SameStoredKey(*now, wanted))
        throw CoreFailure(FailureKind::failed, "list " + list.name + " does not read back as its backup holds it");
}

// The last step: the mark's value as `wanted` holds it, which is normally not at all.
void SettleMark(const std::wstring& path, const StoredKey& wanted)
{
    // A list that carried a mark when it was backed up gets that very mark back, since restoring
    // means the same key again.
    if (const StoredValue* own = FindStoredValue(wanted, kCommandMarkValue))
        WriteStoredValue(path, *own);
    else
        DeleteStoredValue(path, kCommandMarkValue);
}

// The backup file's bytes, unread when it is larger than any backup; a backup of the backup
// folder that is gone was pruned, and says so.
std::string ReadBackupToRestore(const ListRef& list, const std::string& file)
{
    try {
        return ReadWholeFile(file, kLargestBackupBytes);
    } catch (const FileTooLarge& tooLarge) {
        throw CoreFailure(FailureKind::badInput, file + ": it is " + SizeText(tooLarge.bytes) + " long, and a backup takes " +
                                          SizeText(kLargestBackupBytes) + " at most, so it is no backup of a list; "
                                          "nothing was changed");
    } catch (const CoreFailure&) {
        std::wstring wide = WideFromUtf8(file), folder = BackupFolderPath();
        bool gone = GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES && !folder.empty() &&
                    lstrcmpiW(wide.substr(0, folder.size()).c_str(), folder.c_str()) == 0;
        if (!gone) throw;
        EditRefusal refusal = Refusal(RefusalKind::backupGone, list, "");
        refusal.file = file;
        Refuse(refusal);
    }
}

// The library's 8-bit read: a text type converted to the ANSI code page, any other type's
// bytes as they are; either up to its first NUL, and taken as text of the ANSI code page.
std::string TextAsLibraryReadsIt(const StoredValue& value)
{
    if (value.type == REG_SZ || value.type == REG_EXPAND_SZ || value.type == REG_MULTI_SZ) {
        std::wstring stored(reinterpret_cast<const wchar_t*>(value.data.data()), value.data.size() / 2);
        return Utf8FromWide(ReadThroughAnsiCodePage(stored.substr(0, stored.find(L'\0'))));
    }
    std::string bytes = value.data.substr(0, value.data.find('\0'));
    int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    if (length <= 0) return std::string();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), length);
    return Utf8FromWide(wide);
}

std::wstring EntryName(long number)
{
    return std::to_wstring(number);
}

const StoredKey* EntryKeyOf(const StoredKey& list, long number)
{
    for (const StoredKey& sub : list.subkeys)
        if (sub.name == EntryName(number)) return &sub;
    return nullptr;
}

// An edit from its backup to its last step.
class MarkedEdit {
public:
    MarkedEdit(const ListRef& list, const std::string& command, const std::optional<StoredKey>& key,
               const FrontEnd& frontEnd)
        : list_(list), old_(key.value_or(StoredKey{}))
    {
        mark_.command = frontEnd.program.empty() ? command : frontEnd.program + " " + command;
        mark_.backup = WriteBackupFile("favo-" + list.name + "-" + FileWord(command) + "-backup",
                                       ListBackupToJson({list.name, old_}));
        if (frontEnd.backupSaved) frontEnd.backupSaved(list.name, mark_.backup);
        PauseForTest("before-first-change");
        RequireListKeyAsRead(key);
        try {
            if (!key) CreateStoredKey(list.keyPath);  // the mark needs a key to stand on
            WriteStoredValue(list.keyPath, CommandMarkValue(mark_));
        } catch (const CoreFailure& failure) {
            EditRefusal refusal = Refused(RefusalKind::failed);
            refusal.detail = failure.what();
            refusal.call = failure.call;
            refusal.fact = failure.fact;
            refusal.nothingChanged = true;
            Refuse(refusal);
        }
    }

    // The new list is whole: says so in the mark, then settles the mark as `wanted` holds it.
    void Finish(const StoredKey& wanted = StoredKey{})
    {
        mark_.written = true;
        WriteStoredValue(list_.keyPath, CommandMarkValue(mark_));
        SettleMark(list_.keyPath, wanted);
    }

    // After a failure halfway: the list as it was, or the mark stays for repair.
    [[noreturn]] void PutBack(const std::string& failure)
    {
        EditRefusal refusal = Refused(RefusalKind::failed);
        refusal.detail = failure;
        PutBackRefusing(std::move(refusal));
    }
    [[noreturn]] void PutBack(const CoreFailure& failure)
    {
        EditRefusal refusal = Refused(RefusalKind::failed);
        refusal.detail = failure.what();
        refusal.call = failure.call;
        PutBackRefusing(std::move(refusal));
    }
    // The same after the library refused to add an entry (`add`, addRefused).
    [[noreturn]] void PutBackAfterAdd(const EditRefusal& add)
    {
        EditRefusal refusal = Refused(RefusalKind::failed);
        refusal.addRefused = true;
        refusal.number = add.number;
        refusal.added = add.added;
        PutBackRefusing(std::move(refusal));
    }
    [[noreturn]] void PutBackRefusing(EditRefusal refusal)
    {
        mark_.written = false;  // what is put back is no longer the new list
        try {
            MakeListLike(list_, old_, CommandMarkValue(mark_));
            SettleMark(list_.keyPath, old_);
            refusal.putBack = true;
        } catch (const CoreFailure& again) {
            refusal.putBackDetail = again.what();
            refusal.putBackCall = again.call;
        }
        Refuse(refusal);
    }

    // A look showed another program's change before the edit overwrote anything of it: the
    // entries the edit deleted come back where no key has come meanwhile, the mark goes, and the
    // edit is refused with what that program changed.
    [[noreturn]] void PutBackAround(const std::vector<long>& deleted, std::vector<KeyChange> changes)
    {
        PutBackDeleted(deleted, {changes.begin(), changes.begin() + (changes.empty() ? 0 : 1)});
        EditRefusal refusal = Refused(RefusalKind::changedSince);
        refusal.changes = std::move(changes);
        Refuse(refusal);
    }

    // A value was set below the list while entry `last` was being deleted: the deleted entries
    // come back, and what that program changed is said; when nothing of it is left, it wrote
    // into `last` just before its deletion, and that may be lost.
    [[noreturn]] void PutBackAfterWrite(const std::vector<long>& deleted, long last)
    {
        PutBackDeleted(deleted, {KeyChange{KeyChange::Kind::valueSet}});
        std::vector<KeyChange> changes = ListKeyChanges(old_, ReadStoredKey(list_.keyPath));
        if (!changes.empty()) {
            EditRefusal refusal = Refused(RefusalKind::changedSince);
            refusal.changes = std::move(changes);
            Refuse(refusal);
        }
        EditRefusal refusal = Refused(RefusalKind::mayBeOverwritten);
        refusal.number = last;
        Refuse(refusal);
    }

    // The entries the edit deleted come back where no key has come meanwhile, and the mark goes.
    // Should that fail, the refusal (failed, without `detail`) names the first of `why`, what that
    // program changed.
    void PutBackDeleted(const std::vector<long>& deleted, const std::vector<KeyChange>& why)
    {
        try {
            for (long number : deleted) {
                const StoredKey* entry = EntryKeyOf(old_, number);
                std::wstring path = list_.keyPath + L"\\" + EntryName(number);
                if (!entry || !CreateNewStoredKey(path)) continue;  // that program's key stays
                for (const StoredValue& value : entry->values) WriteStoredValue(path, value);
                for (const StoredKey& sub : entry->subkeys) WriteStoredTree(path + L"\\" + sub.name, sub);
            }
            DeleteStoredValue(list_.keyPath, kCommandMarkValue);
        } catch (const CoreFailure& failure) {
            EditRefusal refusal = Refused(RefusalKind::failed);
            refusal.changes = why;
            refusal.putBackDetail = failure.what();
            refusal.putBackCall = failure.call;
            Refuse(refusal);
        }
    }

    // The edit stops where another program's entry stands in its way; the list stays marked.
    [[noreturn]] void StopAt(long number)
    {
        EditRefusal refusal = Refused(RefusalKind::writerInTheWay);
        refusal.number = number;
        if (number < 0) Refuse(refusal);
        try {
            if (std::optional<StoredKey> entry = ReadStoredKey(list_.keyPath + L"\\" + EntryName(number)))
                for (const FavoEntry& found : EntriesAsLibraryReadsThem(StoredKey{L"", {}, {*entry}, {}}))
                    refusal.name = found.name.value_or("");
        } catch (const CoreFailure&) {
        }
        Refuse(refusal);
    }

    EditRefusal Refused(RefusalKind kind) const
    {
        EditRefusal refusal = Refusal(kind, list_, mark_.command);
        refusal.backup = mark_.backup;
        return refusal;
    }

    const std::string& backup() const { return mark_.backup; }
    const std::string& who() const { return mark_.command; }
    StoredValue markValue() const { return CommandMarkValue(mark_); }

    // Once the edit has finished: the backups the rule lets go, never this edit's own.
    void Prune(const FrontEnd& frontEnd) const
    {
        std::vector<std::string> inUse = frontEnd.backupsInUse;
        inUse.push_back(mark_.backup);
        PrunedBackups pruned = PruneBackupsAfterEdit(inUse);
        TellPruned(frontEnd, pruned.paths, pruned.bytes);
    }

private:
    // Just before the mark: one query of the list key, which shows an entry key made or deleted
    // and a value of the list key set since the edit read it; the whole key is read again only
    // to say what changed.
    void RequireListKeyAsRead(const std::optional<StoredKey>& read) const
    {
        HKEY opened = nullptr;
        LONG result = RegOpenKeyExW(HKEY_CURRENT_USER, list_.keyPath.c_str(), 0, KEY_QUERY_VALUE, &opened);
        RegKey key(result == ERROR_SUCCESS ? opened : nullptr);
        KeyStamp now;
        if (read ? (key && ReadKeyStamp(key.get(), now) && SameStamp(now, read->stamp))
                 : result == ERROR_FILE_NOT_FOUND)
            return;
        std::vector<KeyChange> changes = ListKeyChanges(read, ReadStoredKey(list_.keyPath));
        if (changes.empty()) return;  // touched, and left as it was
        EditRefusal refusal = Refused(RefusalKind::changedSince);
        refusal.changes = std::move(changes);
        Refuse(refusal);
    }

    ListRef list_;
    // The same key that went into the backup file, so PutBack does not depend on reading that
    // file. It is an empty key when the list had none.
    StoredKey old_;
    CommandMark mark_;
};

// The list key's entry keys from `count` down to `keep` + 1 deleted, each just after one query
// shows it as `read` holds it. Returns the numbers deleted; on a difference, puts them back.
void DeleteEntriesDown(const ListRef& list, const StoredKey& read, long count, long keep, MarkedEdit& edit)
{
    HKEY listOpened = nullptr;
    LONG result = RegOpenKeyExW(HKEY_CURRENT_USER, list.keyPath.c_str(), 0, KEY_READ | KEY_NOTIFY, &listOpened);
    if (result != ERROR_SUCCESS)
        edit.PutBack(CoreFailure(FailureKind::failed,
                                 "cannot open the key of list " + list.name + " (registry error " + std::to_string(result) + ")",
                                 FailedCall{FailedCall::Step::registry, Utf8FromWide(list.keyPath),
                                            static_cast<unsigned long>(result)}));
    RegKey listKey(listOpened);
    // Every value set below the list from now on, by any program: the edit's own deletions set none.
    RegistryChangeWait setMeanwhile(listKey.get(), REG_NOTIFY_CHANGE_LAST_SET);
    std::vector<long> deleted;
    for (long number = count; number > keep; --number) {
        std::wstring name = EntryName(number);
        const StoredKey* wasRead = EntryKeyOf(read, number);
        // Looked at and deleted through one handle: between the look and the deletion there is
        // only the deletion's own call, and a value set in that moment is told by the wait.
        HKEY opened = nullptr;
        result = RegOpenKeyExW(listKey.get(), name.c_str(), 0, KEY_QUERY_VALUE | DELETE, &opened);
        RegKey entry(result == ERROR_SUCCESS ? opened : nullptr);
        KeyStamp now;
        if (!wasRead || !entry || !ReadKeyStamp(entry.get(), now) || !SameStamp(now, wasRead->stamp)) {
            std::optional<StoredKey> entryNow = ReadStoredKey(list.keyPath + L"\\" + name);
            StoredKey was, is;
            if (wasRead) was.subkeys.push_back(*wasRead);
            if (entryNow) {
                entryNow->name = name;
                is.subkeys.push_back(*entryNow);
            }
            std::vector<KeyChange> changes = ListKeyChanges(was, is);
            // Only touched, not changed: it goes like the others.
            if (!changes.empty() || !entry) edit.PutBackAround(deleted, changes);
        }
        try {
            BeforeChange();
        } catch (const CoreFailure& failure) {
            edit.PutBack(failure);
        }
        NTSTATUS status = NtDeleteKey(entry.get());
        if (status != 0)
            edit.PutBack("could not delete every entry of list " + list.name + " (entry " + std::to_string(number) +
                         ": status " + std::to_string(static_cast<unsigned long>(status)) + ")");
        CountChange();
        deleted.push_back(number);
        // A value set below the list since the wait was armed: in an entry still to come its look
        // shows it, but one set in this entry just before its deletion went with it.
        if (setMeanwhile.Woken()) edit.PutBackAfterWrite(deleted, number);
    }
    // No key may have come meanwhile where the new entries go.
    KeyStamp after;
    if (ReadKeyStamp(listKey.get(), after) && static_cast<long>(after.subkeys) != keep) {
        std::optional<StoredKey> now = ReadStoredKey(list.keyPath);
        std::vector<KeyChange> added;
        if (now)
            for (const StoredKey& sub : now->subkeys) {
                std::optional<long> number = EntryNumberOfName(sub.name);
                if (!number || *number > keep) added.push_back(SubkeyChange(KeyChange::Kind::added, sub.name));
            }
        if (added.empty()) edit.PutBack("could not delete every entry of list " + list.name);
        edit.PutBackAround(deleted, added);
    }
}

// The entries of `after` from `keep` on, in order: through the library, or, where `carried` names
// an entry key, that key's values as stored into a new key of the row's number. Refuses as
// AppendEntries does; keyInTheWay when a key is at that number already.
void AppendOrCarry(const ListRef& list, const std::vector<FavoEntry>& after,
                   const std::vector<const StoredKey*>& carried, long keep)
{
    for (size_t from = static_cast<size_t>(keep); from < after.size();) {
        if (const StoredKey* entry = carried[from]) {
            long number = static_cast<long>(from) + 1;
            std::wstring path = list.keyPath + L"\\" + EntryName(number);
            if (!CreateNewStoredKey(path)) {
                EditRefusal refusal = Refusal(RefusalKind::keyInTheWay, list, "");
                refusal.number = number;
                refusal.count = number - 1;
                Refuse(refusal);
            }
            for (const StoredValue& value : entry->values) WriteStoredValue(path, value);
            ++from;
            continue;
        }
        size_t to = from;
        while (to < after.size() && !carried[to]) ++to;
        AppendEntries(list, std::vector<FavoEntry>(after.begin() + static_cast<long>(from),
                                                   after.begin() + static_cast<long>(to)));
        from = to;
    }
}

// The first place where the two lists differ: entries before it stay as they are.
long FirstDifference(const std::vector<FavoEntry>& before, const std::vector<FavoEntry>& after)
{
    size_t both = std::min(before.size(), after.size()), i = 0;
    auto sameTexts = [](FavoEntry a, const FavoEntry& b) {
        a.number = b.number;
        return a == b;
    };
    while (i < both && sameTexts(before[i], after[i])) ++i;
    return static_cast<long>(i);
}
}  // namespace

ListForEdit ReadListForEdit(const ListRef& list, const std::string& command, bool)
{
    std::optional<StoredKey> key;
    try {
        key = ReadStoredKey(list.keyPath);
    } catch (const CoreFailure& failure) {
        throw CoreFailure(failure, std::string(failure.what()) + "; nothing was changed");
    }
    return ListForEditOf(list, command, std::move(key));
}

ListForEdit ListForEditOf(const ListRef& list, const std::string& command, std::optional<StoredKey> key)
{
    ListForEdit read;
    read.key = std::move(key);
    EditRefusal refusal = Refusal(RefusalKind::needsRepair, list, command);
    // What concerns one entry only matters to an edit that writes that entry again (WriteList):
    // an entry without a Name (RequireNames), a text the code page changes, a value the library
    // cannot write (carried_entries.h).
    for (const Finding& finding : FindDepartures(read.key))
        if (BlocksEveryEdit(finding)) refusal.findings.push_back(finding);
    if (!refusal.findings.empty()) Refuse(refusal);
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
        for (const EntryField& field : kEntryFields)
            if (const StoredValue* value = FindStoredValue(*key, WideFromUtf8(field.valueName)))
                entry.*field.text = TextAsLibraryReadsIt(*value);
        entries.push_back(std::move(entry));
    }
    return entries;
}

void RequireNoStoppedEdit(const ListRef& list, const std::string& command)
{
    std::optional<StoredKey> values = ReadKeyValues(list.keyPath);
    std::optional<CommandMark> mark = values ? CommandMarkOf(*values) : std::nullopt;
    if (!mark) return;
    EditRefusal refusal = Refusal(RefusalKind::stoppedEditMark, list, command);
    refusal.detail = StoppedCommandMessage(*mark);
    refusal.findings = {Finding{"stopped-command", "", Utf8FromWide(kCommandMarkValue), refusal.detail}};
    Refuse(refusal);
}

void RequireTextsKept(const std::optional<StoredKey>& key, const ListRef& list, const std::string& command)
{
    std::vector<Finding> unkept;
    for (const Finding& finding : FindDepartures(key))
        if (finding.kind == "code-page") unkept.push_back(finding);
    RefuseUnkeptTexts(unkept, list, command);
}

void RequireNames(const std::vector<FavoEntry>& entries, const ListRef& list)
{
    for (const FavoEntry& entry : entries)
        if (!entry.name) {
            // Repair keeps such an entry as it is; a Name is what lets it be written back.
            EditRefusal refusal = Refusal(RefusalKind::noName, list, "");
            refusal.number = entry.number;
            Refuse(refusal);
        }
}

WrittenList WriteList(const ListRef& list, const std::string& command, const ListForEdit& before,
                      const std::vector<FavoEntry>& after, const FrontEnd& frontEnd, bool warn, int rewritten)
{
    RequireNames(after, list);  // before warning of texts that would not be written at all
    const long keep = FirstDifference(before.entries, after);
    CarryPlan plan;
    if (before.key) plan = PlanCarry(list, command, *before.key, before.entries, after, keep, rewritten);
    plan.carried.resize(after.size(), nullptr);
    RefuseUnkeptTexts(UnkeptTextsWrittenBack(before.key, before.entries, after, plan.carried), list, command);
    RequireRoom(0, static_cast<long>(after.size()), list);
    // Texts read back pass through the code pages again, and a changed one is warned of; an
    // entry carried over as stored keeps its own.
    if (warn)
        for (size_t i = 0; i < after.size(); ++i)
            if (!plan.carried[i]) WarnAboutEntry(after[i], static_cast<long>(i) + 1, "", frontEnd);
    MarkedEdit edit(list, command, before.key, frontEnd);
    // The edit's own refusals on the way (EditRefused) are final; a failure of the registry
    // puts the list back.
    try {
        if (before.key) DeleteEntriesDown(list, *before.key, static_cast<long>(before.entries.size()), keep, edit);
        std::optional<EditRefusal> refusedAdd;
        try {
            AppendOrCarry(list, after, plan.carried, keep);
        } catch (const EditRefused& refused) {
            refusedAdd = refused.refusal;
        }
        if (refusedAdd && refusedAdd->kind == RefusalKind::keyInTheWay) edit.StopAt(refusedAdd->number);
        // The list had room for the whole new list once its entries were deleted: a key that
        // another program made meanwhile filled it.
        if (refusedAdd && refusedAdd->kind == RefusalKind::full) edit.StopAt(-1);
        if (refusedAdd) edit.PutBackAfterAdd(*refusedAdd);
        edit.Finish();
    } catch (const CoreFailure& failure) {
        edit.PutBack(failure);
    }
    // Outside the put-back: what another program wrote meanwhile is not to be overwritten again.
    PauseForTest("after-last-change");
    WrittenList written{edit.backup(), ReadStoredKey(list.keyPath), {}};
    std::vector<KeyChange> differences = DifferencesFromWritten(written.key, after, plan.expected);
    if (!differences.empty()) {
        EditRefusal refusal = edit.Refused(RefusalKind::changedWhileWriting);
        refusal.changes = std::move(differences);
        Refuse(refusal);
    }
    if (written.key) written.entries = EntriesAsLibraryReadsThem(*written.key);
    edit.Prune(frontEnd);
    return written;
}

namespace {
std::vector<std::string> EntriesDroppedBy(const StoredKey& now, const StoredKey& kept);
}  // namespace

ListBackup ReadBackupForRestore(const ListRef& list, const std::string& file)
{
    ListBackup backup = ListBackupFromJson(ReadBackupToRestore(list, file), file);
    if (backup.list != list.name) {
        EditRefusal refusal = Refusal(RefusalKind::badInput, list, "");
        refusal.file = file;
        refusal.detail = file + " is a backup of list " + backup.list + ", not of list " + list.name +
                         "; nothing was changed";
        Refuse(refusal);
    }
    return backup;
}

WrittenList RestoreListFrom(const ListRef& list, const std::string& file, const FrontEnd& frontEnd,
                            const std::string& command)
{
    return RestoreListFrom(list, file, ReadBackupForRestore(list, file), frontEnd, command);
}

WrittenList RestoreListFrom(const ListRef& list, const std::string& file, const ListBackup& backup,
                            const FrontEnd& frontEnd, const std::string& command)
{
    return RestoreListFrom(list, file, backup, frontEnd, command, ReadStoredKey(list.keyPath));
}

WrittenList RestoreListFrom(const ListRef& list, const std::string& file, const ListBackup& backup,
                            const FrontEnd& frontEnd, const std::string& command, const std::optional<StoredKey>& now)
{
    std::vector<std::string> dropped = now ? EntriesDroppedBy(*now, backup.key) : std::vector<std::string>{};
    MarkedEdit edit(list, command, now, frontEnd);
    try {
        MakeListLike(list, backup.key, edit.markValue());
        edit.Finish(backup.key);
    } catch (const CoreFailure& failure) {
        edit.PutBack(failure);
    }
    WrittenList written{edit.backup(), ReadStoredKey(list.keyPath), {}};
    if (!written.key || !SameStoredKey(*written.key, backup.key)) {
        EditRefusal refusal = edit.Refused(RefusalKind::failed);
        refusal.detail = "list " + list.name + " does not read back as " + file + " holds it; the list as it was is "
                         "saved in " + edit.backup();
        refusal.backup.clear();
        Refuse(refusal);
    }
    if (FindDepartures(written.key).empty()) written.entries = EntriesAsLibraryReadsThem(*written.key);
    written.dropped = std::move(dropped);
    edit.Prune(frontEnd);
    return written;
}


namespace {
StoredKey EntryValues(const StoredKey& entry)
{
    StoredKey values{L"", entry.values, {}, {}};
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

std::optional<std::string> FinishStoppedEdit(int list, const std::string& listName, const StoredKey& key,
                                             std::vector<std::string>* dropped)
{
    std::optional<CommandMark> mark = CommandMarkOf(key);
    if (!mark) return std::nullopt;
    ListRef ref = ListRefOf(list);
    const std::string& command = mark->command;
    if (mark->written) {
        DeleteStoredValue(ref.keyPath, kCommandMarkValue);
        return "took away the mark of " + command + ", which was stopped after it had written list " + listName +
               " whole";
    }
    ListBackup backup;
    std::string unusable;
    try {
        backup = ListBackupFromJson(ReadBackupToRestore(ref, mark->backup), mark->backup);
        if (backup.list != listName) unusable = mark->backup + " is a backup of list " + backup.list;
    } catch (const CoreFailure& failure) {
        unusable = failure.what();
    } catch (const EditRefused&) {
        unusable = mark->backup + " does not exist any more";
    }
    if (!unusable.empty()) {
        EditRefusal refusal = Refusal(RefusalKind::backupUnusable, ref, command);
        refusal.file = mark->backup;
        refusal.detail = unusable;
        Refuse(refusal);
    }
    if (dropped) *dropped = EntriesDroppedBy(key, backup.key);
    MakeListLike(ref, backup.key, *FindStoredValue(key, kCommandMarkValue));
    SettleMark(ref.keyPath, backup.key);
    return "put list " + listName + " back as it was before " + command + ", which was stopped before it had "
           "finished (from " + mark->backup + ")";
}
