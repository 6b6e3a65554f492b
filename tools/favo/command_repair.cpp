// favo repair: the core's repair (core/list_repair.h) under the write lock, and its report
// as favo prints it; --restore puts a backup back.
#include <map>
#include <memory>
#include <optional>

#include "commands.h"
#include "console.h"
#include "console_front_end.h"
#include "edit_words.h"
#include "file_argument.h"
#include "finding_report.h"
#include "list_argument.h"
#include "write_options.h"

#include "favo_failure.h"
#include "core/carried_entries.h"
#include "core/favorites.h"
#include "core/list_edit.h"
#include "core/list_findings.h"
#include "core/list_registry.h"
#include "core/list_repair.h"

namespace {
// Runs one of two jobs on a list: a repair under the write lock, or a restore from a backup file,
// which goes through the same edit runner as the other rewriting commands. RunRepair chooses by
// whether a restore file was given. After a repair, the helpers turn findings and steps into text:
// what was done, what stays as it was, and which command deals with each entry left over.
struct RepairOptions {
    std::string list;
    bool removeForeign = false;
    std::string restore;
    WriteOptions write;
};

void RunRestore(const RepairOptions& options)
{
    EditRequest edit = WriteRequest(options.list, "repair --restore", options.write);
    // A backup is checked whole before the lock is asked for, so that no file keeps it long.
    try {
        // Called only for its check: the result is dropped, and the edit gets the file by its name
        // below. A refusal here ends the command before RunEditOrFail is reached.
        ReadBackupForRestore(edit.list, options.restore);
    } catch (const EditRefused& refused) {
        FailWith(refused.refusal);
    }
    // A restore sets an action and a file where remove and set give a `change` callback.
    edit.action = EditAction::restore;
    edit.file = options.restore;
    edit.whileLocked = [&](const EditOutcome& done) {
        // Entries the list had and the backup lacks are named one by one, with the backup that
        // still holds them, so the user can get them back.
        for (const std::string& entry : done.dropped)
            WriteOut("  dropped " + entry + ", which " + options.restore + " does not hold; it is kept in " +
                     done.step.backup + "\n");
        WriteOut("Restored list " + edit.list.name + " from " + options.restore +
                 ": its key holds exactly what the backup holds.\n");
        HoldLockIfAsked(options.write.hold);
    };
    RunEditOrFail(edit);
}

// Each entry that repair leaves unmended, one line, with what the user can do about it.
std::string UnmendedEntryLines(const std::vector<Finding>& kept, const std::string& name)
{
    // One entry can have several findings; grouping by row gives each entry a single line, and the
    // map's order puts the lines in row order. The pointers refer into `kept`, which outlives the
    // map.
    std::map<long, std::vector<const Finding*>> byRow;
    for (const Finding& finding : kept)
        if (MakesEntryUnwritable(finding) || finding.kind == "no-name" || finding.kind == "code-page")
            byRow[RowOfFinding(finding)].push_back(&finding);
    std::vector<ReportLine> lines;
    for (const auto& [row, findings] : byRow) {
        // A negative row belongs to no entry. Rows count from 0 and entries from 1, so row 0 is
        // reported as entry 1.
        if (row < 0) continue;
        std::string number = std::to_string(row + 1), options;
        bool ownKey = false, otherValue = false;
        // Sorts an entry's findings by remedy: its own keys, values that an option of favo set can
        // replace, and values without such an option. A "no-name" finding and one on the value
        // behind --path give options = " --name TEXT --path TEXT".
        for (const Finding* finding : findings) {
            ownKey = ownKey || finding->kind == "entry-subkey";
            std::string option = OptionOfValue(finding->value);
            if (finding->kind == "no-name") option = "--name";
            // An entry-subkey finding has no option either, but it must not count as another
            // value: --remove-foreign deals with it, and the advice to use favo set may still
            // stand.
            if (option.empty()) otherValue = otherValue || finding->kind != "entry-subkey";
            else if (options.find(option + " ") == std::string::npos) options += " " + option + " TEXT";
        }
        std::string text = "entry " + number + " stays unmended, since repair copies what it holds as it is and "
                           "cannot make it text: ";
        if (ownKey)
            text += "'favo repair " + name + " --remove-foreign' deletes its own keys (its backup keeps them), or ";
        // favo set is offered only if its options cover every value at fault; with one left over,
        // the entry would still be unwritable after the command. Removing the entry is offered in
        // every case.
        if (!options.empty() && !otherValue)
            text += "give it texts (favo set " + name + " " + number + options + "), or ";
        text += "remove it (favo remove " + name + " " + number + "); the other entries can be edited as they are";
        lines.push_back({"unmended", text});
    }
    // All lines share the kind "unmended", so they are shortened as one group, and the closing
    // line sends the user to favo check for the rest.
    return GroupedLines(lines, "  ", [&](const std::string&, size_t left) {
        return "and " + std::to_string(left) + " more entries like these ('favo check " + name + "' lists them)";
    });
}

// What repair tells of the list it leaves.
std::string KeptLines(const StoredKey& after, const std::string& name)
{
    // Looks for departures in the key as it is after the repair, so what the repair mended is not
    // listed. An empty result adds nothing to the report.
    std::vector<Finding> kept = FindDepartures(after);
    if (kept.empty()) return "";
    return "Repair keeps these as they are (values are copied byte for byte, and keys that are not entries stay "
           "without --remove-foreign):\n" + FindingLines(kept, "  ", name) + UnmendedEntryLines(kept, name);
}

// Each step, but of each kind only the first few.
std::string StepLines(const RepairReport& report)
{
    std::vector<ReportLine> done;
    for (const RepairStep& step : report.steps) done.push_back({step.kind, step.text});
    // The step's kind is both the group and the wording of the line that stands for the steps left
    // out.
    return GroupedLines(done, "  ", [](const std::string& kind, size_t left) {
        return "and " + std::to_string(left) + " more: " + kind;
    });
}

// Declared ahead because RunRepair, which takes the lock, comes before the work done under it.
void Repair(const RepairOptions& options, int list, const std::string& name);

void RunRepair(const RepairOptions& options)
{
    if (!options.restore.empty()) return RunRestore(options);
    int list = ListNumber(options.list);
    std::string name = ListName(options.list);
    // The list argument is resolved before the lock is asked for. Repair, its report and any
    // --hold all run inside the callback, so the lock covers them; the captured references are to
    // locals of this call, which is still waiting.
    UnderWriteLockOrFail(WaitSeconds(options.write), [&] { Repair(options, list, name); });
}

void Repair(const RepairOptions& options, int list, const std::string& name)
{
    RepairReport report = RepairList(list, name, options.removeForeign, ConsoleFrontEnd());
    switch (report.outcome) {
    case RepairOutcome::clean: WriteOut("List " + name + " is clean: nothing to repair.\n"); break;
    case RepairOutcome::nothingToDo: {
        std::string closing;
        // The hint about --remove-foreign is added only when a finding is of a kind that option
        // deletes; otherwise `closing` stays empty.
        if (AnyOf(report.found, {"foreign-key", "entry-subkey"}))
            closing = "'favo repair " + name + " --remove-foreign' would delete the keys that are not entries, "
                      "which raise the count or keep clearing from deleting an entry.\n";
        WriteOut("List " + name + "'s entry keys are numbered 1..n, so renumbering changes nothing; nothing was "
                 "changed. Repair keeps these as they are:\n" + FindingLines(report.found, "  ", name) +
                 UnmendedEntryLines(report.found, name) + closing);
        break;
    }
    // Here the report opens with the text about the stopped edit, before the steps, and gives no
    // entry count.
    case RepairOutcome::stoppedEdit:
        // `after` may be absent, and then the lines about what was kept are left out.
        WriteOut("  " + report.stoppedEdit + "\n" + StepLines(report) + "Repaired list " + name + ".\n" +
                 (report.after ? KeptLines(*report.after, name) : ""));
        break;
    case RepairOutcome::repaired: {
        std::string out = StepLines(report);
        // With 3 entries this ends in ", numbered 1..3"; with none the range is left out, since
        // 1..0 would mean nothing.
        out += "Repaired list " + name + ": " + Entries(report.entries) +
               (report.entries ? ", numbered 1.." + std::to_string(report.entries) : std::string()) + ".\n";
        WriteOut(out + (report.after ? KeptLines(*report.after, name) : ""));
        break;
    }
    }
    // Each case breaks rather than returns, so a hold that was asked for also happens when nothing
    // needed repair.
    HoldLockIfAsked(options.write.hold);
}
}  // namespace

void AddRepairCommand(command_line::Command& favo, ChosenAction& chosen)
{
    auto options = std::make_shared<RepairOptions>();
    auto* repair = favo.AddCommand("repair", "take the write lock and renumber a list's entry keys into "
                                             "1..n, in the order of their numbers, after saving a backup");
    AddListArgument(repair, options->list);
    command_line::Option* removeForeign = repair->AddFlag(
        "--remove-foreign", options->removeForeign,
        "also delete the keys that are not entries, and the keys that entries hold of their own");
    // Excludes --remove-foreign because a restore puts back exactly what the backup holds, which
    // leaves no choice of keys to delete.
    repair->AddOption("--restore", options->restore,
                      "instead of repairing, put the list key back exactly as a backup FILE that repair saved")
        ->OptionText("FILE")
        ->AddCheck(FileArgument(""))
        ->Excludes(removeForeign);
    AddWriteOptions(repair, options->write);
    repair->Footer("Before it changes anything, repair saves every value and key of the list in a file in your "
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
    // The action shares ownership of the options, which the parser fills through references into
    // the same object.
    repair->Callback([options, &chosen] { chosen = [options] { RunRepair(*options); }; });
}
