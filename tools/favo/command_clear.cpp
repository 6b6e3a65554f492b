// favo clear: every entry of a list, under the lock, kept in a backup file first.
#include <memory>

#include "commands.h"
#include "console.h"
#include "console_front_end.h"
#include "list_argument.h"
#include "write_options.h"

#include "core/failure.h"
#include "core/favorites.h"
#include "core/list_edit.h"
#include "core/writing.h"

namespace {
// Parsing and running are two stages: AddClearCommand binds the command line to a shared
// ClearOptions and leaves a call of RunClear in chosen, to be run later. RunClear then reads the
// list under the write lock and hands what it read, with an empty replacement, to ReplaceEntries.
// The read has to come after the lock, so that the entries saved and counted are those being
// deleted.
struct ClearOptions {
    std::string list;
    WriteOptions write;
};

void RunClear(const ClearOptions& options)
{
    long waitSeconds = WaitSeconds(options.write);
    int list = ListNumber(options.list);
    std::string name = ListName(options.list);
    WriteLock lock;
    TakeWriteLock(lock, waitSeconds, ConsoleFrontEnd());
    ListForEdit read = ReadListForEdit(list, name, "clear", false);
    // An empty list returns before ReplaceEntries, so nothing is written, yet a --hold is still
    // honoured.
    if (read.entries.empty()) {
        WriteOut("List " + name + " is already empty.\n");
        HoldLockIfAsked(options.write.hold);
        return;
    }
    ReplaceEntries(list, name, "clear", read, {}, ConsoleFrontEnd());
    WriteOut("List " + name + " cleared (" + Entries(static_cast<long>(read.entries.size())) + " deleted).\n");
    HoldLockIfAsked(options.write.hold);
}
}  // namespace

void AddClearCommand(CLI::App& favo, ChosenAction& chosen)
{
    // The parser keeps references to these fields after this function returns; the copies of the
    // pointer in the lambdas keep them alive.
    auto options = std::make_shared<ClearOptions>();
    CLI::App* clear = favo.add_subcommand("clear", "take the write lock, delete every entry of a list, give the "
                                                   "lock back; what it held is kept in a JSON file");
    AddListArgument(clear, options->list);
    AddWriteOptions(clear, options->write);
    clear->footer(std::string(kEditSafetyHelp) +
                  "\nExit codes: 0 cleared (also when it was already empty), 1 the library or the registry "
                  "failed (the list is put back), 2 bad arguments or a list favo cannot clear whole, 3 lock held "
                  "by another program.");
    clear->callback([options, &chosen] { chosen = [options] { RunClear(*options); }; });
}
