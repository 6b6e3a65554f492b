// favo move: entry N to position M, the others keeping their order, by rewriting the list
// under one hold of the lock.
#include <memory>

#include "commands.h"
#include "console.h"
#include "list_argument.h"
#include "write_options.h"

#include "edit_words.h"

#include "core/list_changes.h"
#include "core/numbers.h"

#include "Quentil.h"

namespace {
// The numbers are kept as text, since the parser stores only strings; RunMove turns them into
// numbers.
struct MoveOptions {
    std::string list;
    std::string from;
    std::string to;
    WriteOptions write;
};

void RunMove(const MoveOptions& options)
{
    // Both numbers count from 1, and the upper bound is the most a list may hold. Whether this
    // list has such an entry is not known until it has been read.
    long from = DecimalArgument(options.from, "N", 1, FAVO_MAX_ENTRIES);
    long to = DecimalArgument(options.to, "M", 1, FAVO_MAX_ENTRIES);
    EditRequest edit = WriteRequest(options.list, "move", options.write);
    // Both lambdas capture from, to and edit by reference, which works because RunEditOrFail is
    // called before these go out of scope. As an example, from 1 to 3 turns A B C D into B C A D.
    edit.change = [&](const std::vector<FavoEntry>& before) { return WithEntryMovedTo(before, from, to, edit.list); };
    edit.whileLocked = [&](const EditOutcome&) {
        // Equal numbers go through the same request as any others; only the sentence differs.
        if (from == to)
            WriteOut("Entry " + std::to_string(from) + " of list " + edit.list.name + " is already at position " +
                     std::to_string(to) + "; nothing was changed.\n");
        else
            WriteOut("Moved entry " + std::to_string(from) + " of list " + edit.list.name + " to position " +
                     std::to_string(to) + ".\n");
        // Comes after the message, because with --hold it may wait for input, and the user should
        // see the result before that.
        HoldLockIfAsked(options.write.hold);
    };
    RunEditOrFail(edit);
}
}  // namespace

void AddMoveCommand(command_line::Command& favo, ChosenAction& chosen)
{
    auto options = std::make_shared<MoveOptions>();
    auto* move = favo.AddCommand("move", "move entry N to position M; the others keep their order");
    AddListArgument(move, options->list);
    // N has to be declared before M, since words fill positional arguments in the order of
    // declaration.
    move->AddOption("N", options->from, "number of the entry to move (decimal)")
        ->Required()
        ->TypeName("NUMBER");
    move->AddOption("M", options->to, "its new number (decimal)")
        ->Required()
        ->TypeName("NUMBER");
    AddWriteOptions(move, options->write);
    move->Footer(std::string("Under one hold of the write lock favo reads the list, clears it and writes it back in "
                             "the new order. ") + kEditSafetyHelp +
                 "\nExit codes: 0 moved (or already there), 1 the list could not be read or rewritten, 2 bad "
                 "arguments, no such entry, or a list favo cannot write back, 3 lock held by another program.");
    // Copying the shared_ptr into the stored action keeps the texts alive until RunMove reads
    // them.
    move->Callback([options, &chosen] { chosen = [options] { RunMove(*options); }; });
}
