// favo lock: is another program writing? Optionally hold the lock to keep others out.
#include <memory>

#include "commands.h"
#include "console.h"
#include "failure.h"
#include "favorites.h"
#include "writing.h"

namespace {
void RunLock(bool hold)
{
    WriteLock lock;
    if (!lock.taken()) throw FavoFailure(kExitLockHeld, "the write lock is held by another program");
    if (!hold) {
        WriteOut("The write lock is free: no other program holds it.\n");
        return;
    }
    WriteOut("Took the write lock.\n");
    HoldLockIfAsked(true);
}
}  // namespace

void AddLockCommand(CLI::App& favo, ChosenAction& chosen)
{
    auto hold = std::make_shared<bool>(false);
    CLI::App* lock = favo.add_subcommand("lock", "report whether another program holds the write lock (by taking "
                                                 "it and giving it back at once)");
    lock->add_flag("--hold", *hold, "keep the lock until a line is read from standard input or it ends");
    lock->footer("Exit codes: 0 the lock is free (or was held until released with --hold), 3 another program "
                 "holds it.");
    lock->callback([hold, &chosen] { chosen = [hold] { RunLock(*hold); }; });
}
