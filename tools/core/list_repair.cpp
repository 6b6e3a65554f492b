#include "list_repair.h"

#include "backup_folder.h"
#include "backup_retention.h"
#include "change_count.h"
#include "failure.h"
#include "list_backup.h"
#include "list_edit.h"
#include "utf8.h"

#include "Quentil.h"

namespace {
// The mark is written on the original alone, so it has to come out before the original is compared
// with its copy. Taking the key by value leaves the caller's snapshot as it was read.
StoredKey WithoutMark(StoredKey entry)
{
    std::erase_if(entry.values, [](const StoredValue& value) { return SameName(value.name, kRepairMarkValue); });
    return entry;
}

StoredKey ValuesOnly(StoredKey key)
{
    key.subkeys.clear();
    return key;
}

class Repair {
public:
    Repair(int list, std::string name) : path_(ListKeyPath(list)), name_(std::move(name)) {}

    // A move that a stopped repair left half done: the original goes once its copy is whole,
    // a partial copy goes and the move starts over. The only copy of an entry never goes.
    // `key` is the list key as read just before, under the same hold of the lock.
    void FinishStoppedMoves(const StoredKey& key)
    {
        for (const StoredKey* entry : ShapeOf(key).entries) {
            std::optional<RepairMark> mark = RepairMarkOf(*entry);
            if (!mark) continue;
            std::string from = Utf8FromWide(entry->name), to = Utf8FromWide(mark->target);
            std::optional<StoredKey> copy = ReadStoredKey(Below(mark->target));
            // Deleting the original takes its own keys first, so only its values still show
            // what was copied.
            if (mark->copied && copy && SameStoredKey(ValuesOnly(*copy), ValuesOnly(WithoutMark(*entry)))) {
                DeleteStoredTree(Below(entry->name));
                Done("finished moves of entries",
                     "finished moving entry " + from + " to " + to + ", which a stopped repair had copied");
                continue;
            }
            // Move found the target absent before it wrote this mark, so what stands there now is
            // taken for its partial copy. The original is still whole: its deletion starts only
            // under a mark that says copied.
            if (!mark->copied) {
                DeleteStoredTree(Below(mark->target));
                Done("unfinished copies deleted",
                     "deleted the unfinished copy of entry " + from + " at " + to + " that a stopped repair left");
            } else {
                Done("entries kept", "kept entry " + from + ": a stopped repair had copied it to " + to +
                     ", but that copy is gone or has changed since");
            }
            // Both cases above keep the original. Its mark goes last, so after a stop before this
            // line the next repair settles the same entry again.
            DeleteStoredValue(Below(entry->name), kRepairMarkValue);
        }
    }

    // Deletes what holds nothing, and what is not an entry when asked to.
    void DeleteLeftovers(bool removeForeign)
    {
        StoredKey key = Read();
        ListShape shape = ShapeOf(key);
        for (const StoredKey* entry : shape.entries) {
            std::string number = Utf8FromWide(entry->name);
            if (entry->values.empty() && entry->subkeys.empty()) {
                DeleteStoredTree(Below(entry->name));
                Done("entry keys deleted that held nothing",
                     "deleted entry key " + number + ", which held nothing (an add stopped before its Name)");
                continue;
            }
            if (!removeForeign) continue;
            for (const StoredKey& sub : entry->subkeys) {
                DeleteStoredTree(Below(entry->name) + L"\\" + sub.name);
                Done("keys of entries deleted",
                     "deleted the key \"" + Utf8FromWide(sub.name) + "\" of entry " + number);
            }
        }
        if (!removeForeign) return;
        for (const StoredKey* foreign : shape.foreign) {
            DeleteStoredTree(Below(foreign->name));
            Done("keys deleted that are not entries",
                 "deleted the key \"" + Utf8FromWide(foreign->name) + "\", which is not an entry");
        }
    }

    // Entry keys into 1..n in the order of their numbers. The i-th smallest number is at
    // least i, so each entry moves down to a number that no entry holds any more.
    void Renumber()
    {
        // With entries 1, 3 and 7, entry 1 stays, 3 moves to 2, and 7 then moves to 3, the number
        // just vacated. Taking 7 first would find 3 still in use. One snapshot serves the whole
        // loop, as no move alters an entry still waiting its turn.
        StoredKey key = Read();
        ListShape shape = ShapeOf(key);
        for (size_t i = 0; i < shape.entries.size(); ++i) {
            const StoredKey& entry = *shape.entries[i];
            std::wstring target = std::to_wstring(i + 1);
            if (entry.name == target) continue;
            Move(entry, target);
        }
    }

    // After renumbering: the entries past the most a list holds go; the backup keeps them whole.
    void DeletePastLimit(const std::string& backup)
    {
        StoredKey key = Read();
        for (const StoredKey* entry : ShapeOf(key).entries) {
            if (*EntryNumberOfName(entry->name) <= FAVO_MAX_ENTRIES) continue;
            DeleteStoredTree(Below(entry->name));
            Done(kEntriesDeletedPastLimit,
                 "deleted " + EntryInWords(*entry) + ", past the " + std::to_string(FAVO_MAX_ENTRIES) +
                     " entries a list holds; its texts are kept in " + backup);
        }
    }

    StoredKey Read() const
    {
        std::optional<StoredKey> key = ReadStoredKey(path_);
        if (!key) throw CoreFailure(FailureKind::failed, "the key of list " + name_ + " went away during the repair");
        return *key;
    }

    const std::vector<RepairStep>& done() const { return done_; }

private:
    void Move(const StoredKey& entry, const std::wstring& target)
    {
        std::string from = Utf8FromWide(entry.name), to = Utf8FromWide(target);
        if (ReadStoredKey(Below(target)))
            throw CoreFailure(FailureKind::failed, "entry " + to + " of list " + name_ + " appeared during the repair, so entry " +
                                               from + " was not moved there");
        WriteStoredValue(Below(entry.name), RepairMarkValue({false, target}));
        WriteStoredTree(Below(target), entry, kRepairMarkValue);
        PauseForTest("repair-copy-written");
        std::optional<StoredKey> copy = ReadStoredKey(Below(target));
        if (!copy || !SameStoredKey(*copy, entry))
            throw CoreFailure(FailureKind::failed, "the copy of entry " + from + " at " + to + " of list " + name_ +
                                               " does not read back as the entry; both are kept, and a repair run "
                                               "again starts the move over");
        WriteStoredValue(Below(entry.name), RepairMarkValue({true, target}));
        DeleteStoredTree(Below(entry.name));
        Done("entries moved", "moved entry " + from + " to " + to);
    }

    std::wstring Below(const std::wstring& name) const { return path_ + L"\\" + name; }
    // `kind` counts the steps that the report shows only the first few of.
    void Done(const std::string& kind, const std::string& step) { done_.push_back({kind, step}); }

    std::wstring path_;
    std::string name_;
    std::vector<RepairStep> done_;
};

}  // namespace

RepairReport RepairList(int list, const std::string& listName, bool removeForeign, const FrontEnd& frontEnd)
{
    RepairReport report;
    std::optional<StoredKey> before = ReadStoredKey(ListKeyPath(list));
    report.found = FindDepartures(before);
    report.after = before;
    if (before) report.entries = static_cast<long>(ShapeOf(*before).entries.size());
    if (report.found.empty()) return report;
    report.outcome = RepairOutcome::nothingToDo;
    if (!RepairWouldChange(*before, removeForeign)) return report;
    report.backup = WriteBackupFile("favo-" + listName + "-repair-backup", ListBackupToJson({listName, *before}));
    if (frontEnd.backupSaved) frontEnd.backupSaved(listName, report.backup);
    std::vector<std::string> dropped;
    if (std::optional<std::string> undone = FinishStoppedEdit(list, listName, *before, &dropped)) {
        report.outcome = RepairOutcome::stoppedEdit;
        report.stoppedEdit = *undone;
        // Never silently: what the stopped edit or another program put into the list since goes.
        for (const std::string& entry : dropped)
            report.steps.push_back({kEntriesDropped, "dropped " + entry + ", which the list did not hold before; "
                                    "it is kept in " + report.backup});
    } else {
        report.outcome = RepairOutcome::repaired;
        Repair repair(list, listName);
        repair.FinishStoppedMoves(*before);
        repair.DeleteLeftovers(removeForeign);
        repair.Renumber();
        repair.DeletePastLimit(report.backup);
        report.steps = repair.done();
    }
    report.after = ReadStoredKey(ListKeyPath(list));
    report.entries = report.after ? static_cast<long>(ShapeOf(*report.after).entries.size()) : 0;
    PrunedBackups pruned = PruneBackupsAfterEdit({report.backup});
    TellPruned(frontEnd, pruned.paths, pruned.bytes);
    return report;
}
