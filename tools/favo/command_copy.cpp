// favo copy: every entry of one list appended to the other, or replacing it, under one
// hold of the lock.
#include <memory>

#include "commands.h"
#include "console.h"
#include "console_front_end.h"
#include "list_argument.h"
#include "write_options.h"

#include "core/failure.h"
#include "core/favorites.h"
#include "core/list_edit.h"
#include "core/list_registry.h"
#include "core/writing.h"

namespace {
struct CopyOptions {
    std::string from;
    std::string to;
    bool replace = false;
    WriteOptions write;
};

void RunCopy(const CopyOptions& options)
{
    long waitSeconds = WaitSeconds(options.write);
    int from = ListNumber(options.from), to = ListNumber(options.to);
    std::string fromName = ListName(options.from), toName = ListName(options.to);
    if (from == to)
        throw FavoFailure(kExitUsage, "FROM and TO are both list " + fromName + ": copy takes one list to the "
                                      "other; nothing was changed");
    WriteLock lock;
    TakeWriteLock(lock, waitSeconds, ConsoleFrontEnd());
    // A half-written FROM is no list to copy, and its texts are written again through the code pages.
    RequireNoStoppedEdit(from, fromName, "copy");
    std::vector<FavoEntry> entries = ReadWholeList(from);
    RequireNames(entries, fromName);
    RequireTextsKept(ReadStoredKey(ListKeyPath(from)), fromName, "copy");
    ListForEdit target;
    if (options.replace)
        target = ReadListForEdit(to, toName, "copy --replace", false);
    else
        RequireNoStoppedEdit(to, toName, "copy");
    RequireRoom(options.replace ? 0 : CountEntries(to), static_cast<long>(entries.size()), toName);

    if (options.replace)
        ReplaceEntries(to, toName, "copy --replace", target, entries, ConsoleFrontEnd());
    else
        AppendEntries(to, toName, entries);
    WriteOut("Copied " + Entries(static_cast<long>(entries.size())) + " of list " + fromName + " into list " +
             toName + "; it holds " + Entries(CountEntries(to)) + ".\n");
    HoldLockIfAsked(options.write.hold);
}
}  // namespace

void AddCopyCommand(CLI::App& favo, ChosenAction& chosen)
{
    auto options = std::make_shared<CopyOptions>();
    CLI::App* copy = favo.add_subcommand("copy", "append every entry of list FROM to list TO, in order (or "
                                                 "replace TO)");
    copy->add_option("FROM", options->from, "the list to copy: main (or 1) or other (or 2)")
        ->required()
        ->check(CLI::IsMember({"main", "other", "1", "2"}));
    copy->add_option("TO", options->to, "the list to copy into: the other one")
        ->required()
        ->check(CLI::IsMember({"main", "other", "1", "2"}));
    copy->add_flag("--replace", options->replace, "clear TO first (its entries are kept in a JSON file in your "
                                                  "backup folder, whose path is printed)");
    AddWriteOptions(copy, options->write);
    copy->footer(std::string("Texts pass through the library's code page again, so a list holding a text that "
                             "would not come back as stored (favo check names it) is refused before anything "
                             "changes, as is a list holding the mark of a stopped edit. With --replace: ") + kEditSafetyHelp +
                 "\nExit codes: 0 copied, 1 FROM could not be read whole or the library refused, 2 bad arguments, "
                 "a FROM favo cannot copy as it is stored (a text the code page changes, an entry without a Name, "
                 "a stopped edit's mark) or, with --replace, a list TO favo cannot replace whole, 3 lock held by another program, 4 TO "
                 "cannot take that many entries (99 at most).");
    copy->callback([options, &chosen] { chosen = [options] { RunCopy(*options); }; });
}
