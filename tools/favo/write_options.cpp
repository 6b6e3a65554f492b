/*
 * Registers the two options shared by writing commands and turns their values into an edit request
 * and a pause at the end. The wait is kept as text until WaitSeconds checks it, so a bad number is
 * refused by favo's own check and not by the parser.
 */
#include "write_options.h"

#include "console.h"
#include "list_argument.h"

#include "core/numbers.h"

namespace {
// Used by both the help text and the range check, so the two cannot disagree.
constexpr long kLongestWait = 86400;
}  // namespace

void AddWriteOptions(command_line::Command* command, WriteOptions& options)
{
    command->AddOption("--wait", options.wait,
                        "when another program holds the write lock, wait up to SECONDS for it (decimal, up to " +
                            std::to_string(kLongestWait) + "; default 0: give up at once)")
        ->TypeName("SECONDS");
    command->AddFlag("--hold", options.hold,
                      "when done, keep the write lock until a line is read from standard input or it ends "
                      "(other programs are refused meanwhile)");
}

long WaitSeconds(const WriteOptions& options)
{
    return DecimalArgument(options.wait, "--wait", 0, kLongestWait);
}

EditRequest WriteRequest(const std::string& list, const std::string& command, const WriteOptions& options)
{
    EditRequest edit;
    edit.list = ListRefOf(ListNumber(list));
    edit.command = command;
    edit.waitSeconds = WaitSeconds(options);
    return edit;
}

void HoldLockIfAsked(bool hold)
{
    if (!hold) return;
    WriteErr("favo: holding the write lock; press Enter (or end the input) to give it back\n");
    // Blocks here, so the caller must still own the lock when it calls this.
    WaitForLineOrEndOfInput();
    WriteErr("favo: giving the write lock back\n");
}
