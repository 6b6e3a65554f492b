// favo repair: renumbers a list's entry keys into 1..n under the write lock, copying every
// value byte for byte, after saving a backup that --restore puts back exactly.
//
// Every step copies before it deletes, and an entry being moved carries a mark saying how
// far its move got, so a repair stopped at any point has lost nothing, and the next one
// first finishes or undoes the move that was under way.
#include <memory>

#include "commands.h"
#include "console.h"
#include "console_front_end.h"
#include "file_argument.h"
#include "finding_report.h"
#include "list_argument.h"
#include "write_options.h"

#include "core/backup_folder.h"
#include "core/backup_retention.h"
#include "core/failure.h"
#include "core/favorites.h"
#include "core/files.h"
#include "core/list_backup.h"
#include "core/list_edit.h"
#include "core/list_findings.h"
#include "core/list_registry.h"
#include "core/utf8.h"
#include "core/writing.h"

namespace {
struct RepairOptions {
    std::string list;
    bool removeForeign = false;
    std::string restore;
    WriteOptions write;
};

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
            if (!mark->copied) {
                DeleteStoredTree(Below(mark->target));
                Done("unfinished copies deleted",
                     "deleted the unfinished copy of entry " + from + " at " + to + " that a stopped repair left");
            } else {
                Done("entries kept", "kept entry " + from + ": a stopped repair had copied it to " + to +
                     ", but that copy is gone or has changed since");
            }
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
        StoredKey key = Read();
        ListShape shape = ShapeOf(key);
        for (size_t i = 0; i < shape.entries.size(); ++i) {
            const StoredKey& entry = *shape.entries[i];
            std::wstring target = std::to_wstring(i + 1);
            if (entry.name == target) continue;
            Move(entry, target);
        }
    }

    StoredKey Read() const
    {
        std::optional<StoredKey> key = ReadStoredKey(path_);
        if (!key) throw FavoFailure(kExitFailed, "the key of list " + name_ + " went away during the repair");
        return *key;
    }

    const std::vector<ReportLine>& done() const { return done_; }

private:
    void Move(const StoredKey& entry, const std::wstring& target)
    {
        std::string from = Utf8FromWide(entry.name), to = Utf8FromWide(target);
        if (ReadStoredKey(Below(target)))
            throw FavoFailure(kExitFailed, "entry " + to + " of list " + name_ + " appeared during the repair, so entry " +
                                               from + " was not moved there");
        WriteStoredValue(Below(entry.name), RepairMarkValue({false, target}));
        WriteStoredTree(Below(target), entry, kRepairMarkValue);
        std::optional<StoredKey> copy = ReadStoredKey(Below(target));
        if (!copy || !SameStoredKey(*copy, entry))
            throw FavoFailure(kExitFailed, "the copy of entry " + from + " at " + to + " of list " + name_ +
                                               " does not read back as the entry; both are kept, and favo repair "
                                               "run again starts the move over");
        WriteStoredValue(Below(entry.name), RepairMarkValue({true, target}));
        DeleteStoredTree(Below(entry.name));
        Done("entries moved", "moved entry " + from + " to " + to);
    }

    std::wstring Below(const std::wstring& name) const { return path_ + L"\\" + name; }
    // `kind` counts the steps that the report shows only the first few of.
    void Done(const std::string& kind, const std::string& step) { done_.push_back({kind, step}); }

    std::wstring path_;
    std::string name_;
    std::vector<ReportLine> done_;
};

void RunRestore(const RepairOptions& options, int list, const std::string& name)
{
    RestoreList(list, name, options.restore, ConsoleFrontEnd());
    WriteOut("Restored list " + name + " from " + options.restore + ": its key holds exactly what the backup holds.\n");
}

// What repair tells of the list it leaves.
std::string KeptLines(const StoredKey& after, const std::string& name)
{
    std::vector<Finding> kept = FindDepartures(after);
    if (kept.empty()) return "";
    return "Repair keeps these as they are (values are copied byte for byte, and keys that are not entries stay "
           "without --remove-foreign):\n" + FindingLines(kept, "  ", name);
}

void RunRepair(const RepairOptions& options)
{
    int list = ListNumber(options.list);
    std::string name = ListName(options.list);
    long waitSeconds = WaitSeconds(options.write);
    WriteLock lock;
    TakeWriteLock(lock, waitSeconds, ConsoleFrontEnd());
    if (!options.restore.empty()) {
        RunRestore(options, list, name);
        return HoldLockIfAsked(options.write.hold);
    }

    std::optional<StoredKey> before = ReadStoredKey(ListKeyPath(list));
    std::vector<Finding> findings = FindDepartures(before);
    if (findings.empty()) {
        WriteOut("List " + name + " is clean: nothing to repair.\n");
        return HoldLockIfAsked(options.write.hold);
    }
    if (!RepairWouldChange(*before, options.removeForeign)) {
        std::string closing;
        if (AnyOf(findings, {"foreign-key", "entry-subkey"}))
            closing = "'favo repair " + name + " --remove-foreign' would delete the keys that are not entries, "
                      "which raise the count or keep clearing from deleting an entry.\n";
        WriteOut("List " + name + "'s entry keys are numbered 1..n, so renumbering changes nothing; nothing was "
                 "changed. Repair keeps these as they are:\n" + FindingLines(findings, "  ", name) + closing);
        return HoldLockIfAsked(options.write.hold);
    }
    std::string backup = WriteBackupFile("favo-" + name + "-repair-backup", ListBackupToJson({name, *before}));
    ConsoleFrontEnd().backupSaved(name, backup);
    // A stopped command comes first, and alone: what it left is no list to renumber.
    if (std::optional<std::string> undone = FinishStoppedEdit(list, name, *before)) {
        std::optional<StoredKey> after = ReadStoredKey(ListKeyPath(list));
        WriteOut("  " + *undone + "\nRepaired list " + name + ".\n" + (after ? KeptLines(*after, name) : ""));
        PruneBackupsAfterEdit({backup});
        return HoldLockIfAsked(options.write.hold);
    }

    Repair repair(list, name);
    repair.FinishStoppedMoves(*before);
    repair.DeleteLeftovers(options.removeForeign);
    repair.Renumber();
    StoredKey after = repair.Read();
    long entries = static_cast<long>(ShapeOf(after).entries.size());
    std::string out = GroupedLines(repair.done(), "  ", [](const std::string& kind, size_t left) {
        return "and " + std::to_string(left) + " more: " + kind;
    });
    out += "Repaired list " + name + ": " + Entries(entries) +
           (entries ? ", numbered 1.." + std::to_string(entries) : std::string()) + ".\n";
    WriteOut(out + KeptLines(after, name));
    PruneBackupsAfterEdit({backup});
    HoldLockIfAsked(options.write.hold);
}
}  // namespace

void AddRepairCommand(CLI::App& favo, ChosenAction& chosen)
{
    auto options = std::make_shared<RepairOptions>();
    CLI::App* repair = favo.add_subcommand("repair", "take the write lock and renumber a list's entry keys into "
                                                     "1..n, in the order of their numbers, after saving a backup");
    AddListArgument(repair, options->list);
    CLI::Option* removeForeign = repair->add_flag(
        "--remove-foreign", options->removeForeign,
        "also delete the keys that are not entries, and the keys that entries hold of their own");
    repair->add_option("--restore", options->restore,
                       "instead of repairing, put the list key back exactly as a backup FILE that repair saved")
        ->option_text("FILE")
        ->check(FileArgument(""))
        ->excludes(removeForeign);
    AddWriteOptions(repair, options->write);
    repair->footer("Before it changes anything, repair saves every value and key of the list in a file in your "
                   "backup folder and prints the command that restores it. It copies each entry to its new "
                   "number with every value byte for byte (texts are not converted) and its own keys, and only "
                   "then deletes the old key; an entry key that holds nothing is deleted. Keys that are not "
                   "entries stay, and keep raising the count, unless --remove-foreign is given. If repair is "
                   "stopped, nothing is lost: run it again to finish. When a command that rewrites the list was "
                   "stopped, repair first puts the list back as it was before it, from the command's backup. "
                   "--restore checks the whole backup first, saves the list as it is, and is itself put back "
                   "by repair if it is stopped.\nExit codes: 0 repaired (or nothing to "
                   "repair), 1 the registry refused a change (run it again), 2 bad arguments or backup file, "
                   "3 lock held by another program.");
    repair->callback([options, &chosen] { chosen = [options] { RunRepair(*options); }; });
}
