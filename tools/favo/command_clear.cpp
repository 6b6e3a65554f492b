// favo clear: every entry of a list, under the lock.
#include <memory>

#include "commands.h"
#include "console.h"
#include "failure.h"
#include "favorites.h"
#include "list_argument.h"
#include "writing.h"

namespace {
struct ClearOptions {
    std::string list;
    bool hold = false;
};

void RunClear(const ClearOptions& options)
{
    int list = ListNumber(options.list);
    WriteLock lock;
    RequireLock(lock);
    long before = CountEntries(list);
    if (!ClearList(list))
        throw FavoFailure(kExitFailed, "could not delete every entry of list " + ListName(options.list) + ": " +
                                           std::to_string(CountEntries(list)) +
                                           " remain (keys that are not entries, or entries with keys of their own; "
                                           "'favo check " + ListName(options.list) + "' names them)");
    WriteOut("List " + ListName(options.list) + " cleared (" + Entries(before) + " deleted).\n");
    HoldLockIfAsked(options.hold);
}
}  // namespace

void AddClearCommand(CLI::App& favo, ChosenAction& chosen)
{
    auto options = std::make_shared<ClearOptions>();
    CLI::App* clear = favo.add_subcommand("clear", "take the write lock, delete every entry of a list, give the "
                                                   "lock back");
    AddListArgument(clear, options->list);
    AddHoldFlag(clear, options->hold);
    clear->footer("Exit codes: 0 cleared (also when it was empty), 1 some entries remain, 2 bad arguments, "
                  "3 lock held by another program.");
    clear->callback([options, &chosen] { chosen = [options] { RunClear(*options); }; });
}
