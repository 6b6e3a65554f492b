// favo clear: every entry of a list, under the lock, kept in a backup file first.
#include <memory>

#include "commands.h"
#include "console.h"
#include "console_front_end.h"
#include "list_argument.h"
#include "write_options.h"

#include "core/failure.h"
#include "core/favorites.h"
#include "core/rewrite.h"
#include "core/writing.h"

namespace {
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
    long before = CountEntries(list);
    if (before == 0) {
        // The library answers 0 here too, meaning there was nothing to delete.
        WriteOut("List " + name + " is already empty.\n");
        HoldLockIfAsked(options.write.hold);
        return;
    }
    std::string backup = BackUpAndClear(list, name, "cleared", "", ConsoleFrontEnd());
    WriteOut("List " + name + " cleared (" + Entries(before) + " deleted). " + BackupNote(name, backup));
    HoldLockIfAsked(options.write.hold);
}
}  // namespace

void AddClearCommand(CLI::App& favo, ChosenAction& chosen)
{
    auto options = std::make_shared<ClearOptions>();
    CLI::App* clear = favo.add_subcommand("clear", "take the write lock, delete every entry of a list, give the "
                                                   "lock back; what it held is kept in a JSON file");
    AddListArgument(clear, options->list);
    AddWriteOptions(clear, options->write);
    clear->footer("Before deleting, favo saves the entries as JSON in your temporary folder and prints the "
                  "file's path and the command that restores them.\nExit codes: 0 cleared (also when it was "
                  "already empty), 1 some entries remain (favo check shows them), 2 bad arguments, 3 lock held "
                  "by another program.");
    clear->callback([options, &chosen] { chosen = [options] { RunClear(*options); }; });
}
