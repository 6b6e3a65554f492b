// favo remove: one entry out of the middle, by rewriting the list under one hold of the lock.
#include <memory>

#include "commands.h"
#include "console.h"
#include "list_argument.h"
#include "table.h"
#include "write_options.h"

#include "edit_words.h"

#include "core/list_changes.h"
#include "core/numbers.h"

#include "Quentil.h"

namespace {
// Takes one entry out of a list by handing the edit runner two callbacks: one computes the list
// without the entry, the other reports the result. AddRemoveCommand fills these options during
// parsing and leaves RunRemove in `chosen`, to be run later.
struct RemoveOptions {
    std::string list;
    std::string number;
    WriteOptions write;
};

void RunRemove(const RemoveOptions& options)
{
    long number = DecimalArgument(options.number, "N", 1, FAVO_MAX_ENTRIES);
    EditRequest edit = WriteRequest(options.list, "remove", options.write);
    // Both callbacks capture `number` and `edit` by reference, which holds because the edit is run
    // before this function returns.
    edit.change = [&](const std::vector<FavoEntry>& before) { return WithoutEntryNumbered(before, number, edit.list); };
    edit.whileLocked = [&](const EditOutcome& done) {
        const std::vector<FavoEntry>& kept = done.step.left;
        // N counts from 1 and the vector from 0, so N = 3 reads found[2]. The name comes from the
        // list as found, since the entry is no longer in `kept`; an entry without a name prints as
        // "".
        WriteOut("Removed entry " + std::to_string(number) + " (" +
                 QuotedText(done.step.found[static_cast<size_t>(number - 1)].name.value_or("")) + ") from list " +
                 edit.list.name + "; it holds " + Entries(static_cast<long>(kept.size())) + ", numbered 1.." +
                 std::to_string(kept.size()) + ".\n");
        HoldLockIfAsked(options.write.hold);
    };
    RunEditOrFail(edit);
}
}  // namespace

void AddRemoveCommand(command_line::Command& favo, ChosenAction& chosen)
{
    auto options = std::make_shared<RemoveOptions>();
    auto* remove = favo.AddCommand("remove", "remove entry N and renumber the rest without gaps");
    AddListArgument(remove, options->list);
    remove->AddOption("N", options->number, "number of the entry to remove (decimal)")
        ->Required()
        ->TypeName("NUMBER");
    AddWriteOptions(remove, options->write);
    remove->Footer(std::string("Under one hold of the write lock favo reads the list, clears it and adds back every "
                               "other entry in order. ") + kEditSafetyHelp +
                   "\nExit codes: 0 removed, 1 the list could not be read or rewritten, 2 bad arguments, no such "
                   "entry, or a list favo cannot write back, 3 lock held by another program.");
    // The action copies the shared pointer, so the parsed options outlive this function.
    remove->Callback([options, &chosen] { chosen = [options] { RunRemove(*options); }; });
}
