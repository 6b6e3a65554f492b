// favo lock: is another program writing? Optionally hold the lock to keep others out.
#include <memory>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "console.h"
#include "edit_words.h"
#include "write_options.h"

#include "favo_failure.h"
#include "core/holder_note.h"
#include "core/lock_probe.h"

namespace {
struct LockOptions {
    bool json = false;
    WriteOptions write;
};

// Prints one of two forms of the same answer: the state as a JSON object with --json, else the
// sentence, which brings its own newline.
void Report(const LockOptions& options, const char* state, const std::string& words)
{
    if (options.json)
        WriteOut(nlohmann::ordered_json{{"lock", state}}.dump() + "\n");
    else
        WriteOut(words);
}

void RunLock(const LockOptions& options)
{
    // Worked out before the lock is looked at or taken, though only the --hold branch uses it.
    long waitSeconds = WaitSeconds(options.write);
    if (!options.write.hold) {
        // Looking must not take the lock, nor open its object: a writer arriving meanwhile would be refused.
        if (ProbeWriteLock() == LockState::free) {
            // True only for the moment of the probe: another program may take the lock right
            // afterwards.
            Report(options, "free", "The write lock is free: no program holds it.\n");
            return;
        }
        // favo and the organizer leave a note naming themselves; any other holder is unknown.
        std::string holder = ReadHolderNote();
        // The JSON goes out before the throw, so a script gets both the object and the exit code.
        // "holder" is left out, not empty, when there is no note.
        if (options.json) {
            nlohmann::ordered_json report = {{"lock", "held"}};
            if (!holder.empty()) report["holder"] = holder;
            WriteOut(report.dump() + "\n");
        }
        throw FavoFailure(kExitLockHeld, holder.empty() ? "the write lock is held by another program, which leaves "
                                                          "no note of who it is (a program that is not favo or the "
                                                          "organizer, or one of another session)"
                                                        : "the write lock is held by " + holder);
    }
    // The report and the wait both run inside the callback, while the lock is held. "taken" is
    // printed before HoldLockIfAsked starts waiting for input, so whoever started favo learns that
    // the lock is theirs while it still is.
    UnderWriteLockOrFail(waitSeconds, [&] {
        Report(options, "taken", "Took the write lock.\n");
        HoldLockIfAsked(true);
    });
}
}  // namespace

void AddLockCommand(command_line::Command& favo, ChosenAction& chosen)
{
    // The options outlive this function: their fields' addresses are kept by the command, and both
    // lambdas below copy the shared_ptr, which keeps them alive until the action has run.
    auto options = std::make_shared<LockOptions>();
    auto* lock = favo.AddCommand("lock", "report whether another program holds the write lock (looking "
                                         "only: the lock is not taken), or take and hold it");
    lock->AddFlag("--json", options->json, "print {\"lock\": \"free\"}, \"held\" (with \"holder\" when it is known) or, with --hold, "
                   "\"taken\"");
    AddWriteOptions(lock, options->write);
    // Has to follow AddWriteOptions: Find gives nullptr for an option not yet declared, and the
    // calls go straight through its result.
    lock->Find("--hold")->Description("take the lock and keep it until a line is read from standard "
                                      "input or it ends");
    // With Needs, "favo lock --wait 5" is refused with "--wait works only with --hold."
    lock->Find("--wait")
        ->Description("with --hold: wait up to SECONDS for the lock (decimal)")
        ->Needs(lock->Find("--hold"));
    lock->Footer("Without --hold favo only looks the lock's name up among the system's named objects and opens "
                 "nothing, so that looking never keeps a writer out; an object of any kind under that name counts "
                 "as held.\nExit codes: "
                 "0 the lock is free (or was taken and held with --hold), 1 its state cannot be told, 3 another "
                 "program holds it.");
    // Parse only stores the action in chosen; the lock is looked at or taken when the caller runs
    // it.
    lock->Callback([options, &chosen] { chosen = [options] { RunLock(*options); }; });
}
