// favo clear: every entry of a list, under the lock, kept in a backup file first.
#include <memory>

#include "commands.h"
#include "console.h"
#include "list_argument.h"
#include "write_options.h"

#include "edit_words.h"

#include "favo_failure.h"

namespace {
// Empties a list through the same edit steps as the other writing commands. RunClear describes the
// edit in a request, whose change answers with an empty list whatever it is given, and
// RunEditOrFail carries it out and calls back for the report.
struct ClearOptions {
    std::string list;
    WriteOptions write;
};

void RunClear(const ClearOptions& options)
{
    EditRequest edit = WriteRequest(options.list, "clear", options.write);
    edit.writesBack = false;
    edit.change = [](const std::vector<FavoEntry>&) { return ChangedList{}; };
    // Refers to edit itself, which lives until RunEditOrFail returns. The report comes before the
    // hold, so the user sees the result while the lock is still kept.
    edit.whileLocked = [&](const EditOutcome& done) {
        // An empty list is no failure: the message differs, but the command ends normally. The
        // number deleted is what the edit found.
        if (!done.changed)
            WriteOut("List " + edit.list.name + " is already empty.\n");
        else
            WriteOut("List " + edit.list.name + " cleared (" + Entries(static_cast<long>(done.step.found.size())) +
                     " deleted).\n");
        HoldLockIfAsked(options.write.hold);
    };
    RunEditOrFail(edit);
}
}  // namespace

void AddClearCommand(command_line::Command& favo, ChosenAction& chosen)
{
    auto options = std::make_shared<ClearOptions>();
    auto* clear = favo.AddCommand("clear", "take the write lock, delete every entry of a list, give the "
                                           "lock back; what it held is kept in a JSON file");
    AddListArgument(clear, options->list);
    AddWriteOptions(clear, options->write);
    clear->Footer(std::string(kEditSafetyHelp) +
                  "\nExit codes: 0 cleared (also when it was already empty), 1 the library or the registry "
                  "failed (the list is put back), 2 bad arguments or a list favo cannot clear whole, 3 lock held "
                  "by another program.");
    clear->Callback([options, &chosen] { chosen = [options] { RunClear(*options); }; });
}
