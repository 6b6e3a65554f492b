// favo remove: one entry out of the middle, by rewriting the list under one hold of the lock.
#include <memory>

#include "commands.h"
#include "console.h"
#include "console_front_end.h"
#include "list_argument.h"
#include "table.h"
#include "write_options.h"

#include "core/failure.h"
#include "core/favorites.h"
#include "core/numbers.h"
#include "core/list_edit.h"
#include "core/writing.h"

#include "Quentil.h"

namespace {
// RunRemove filters the list read under the lock into a second list without entry N, and
// RewriteList writes that back, which closes the gap in the numbers. The first list stays
// untouched, because both the rewrite and the closing message still need it. AddRemoveCommand only
// binds the options and stores the run in chosen.
struct RemoveOptions {
    std::string list;
    std::string number;
    WriteOptions write;
};

void RunRemove(const RemoveOptions& options)
{
    long number = DecimalArgument(options.number, "N", 1, FAVO_MAX_ENTRIES);
    long waitSeconds = WaitSeconds(options.write);
    int list = ListNumber(options.list);
    std::string name = ListName(options.list);
    WriteLock lock;
    TakeWriteLock(lock, waitSeconds, ConsoleFrontEnd());
    ListForEdit read = ReadListForEdit(list, name, "remove", true);
    const std::vector<FavoEntry>& before = read.entries;
    // Everything below relies on this: without it the filter could match nothing, and the index in
    // the message could lie past the end.
    RequireEntry(before, number, name);

    std::vector<FavoEntry> kept;
    // Selects by the entry's own number, while the message below uses the index N - 1, so entry k
    // must sit at index k - 1. Removing 2 from entries 1, 2 and 3 keeps 1 and 3, which are written
    // back as 1 and 2.
    for (const FavoEntry& entry : before)
        if (entry.number != number) kept.push_back(entry);
    RewriteList(list, name, "remove", read, kept, ConsoleFrontEnd());
    // The name comes from the list as it was before, as the entry is gone from kept; an entry
    // without a name text shows as an empty one.
    WriteOut("Removed entry " + std::to_string(number) + " (" +
             QuotedText(before[static_cast<size_t>(number - 1)].name.value_or("")) + ") from list " + name +
             "; it holds " + Entries(static_cast<long>(kept.size())) + ", numbered 1.." +
             std::to_string(kept.size()) + ".\n");
    HoldLockIfAsked(options.write.hold);
}
}  // namespace

void AddRemoveCommand(CLI::App& favo, ChosenAction& chosen)
{
    auto options = std::make_shared<RemoveOptions>();
    CLI::App* remove = favo.add_subcommand("remove", "remove entry N and renumber the rest without gaps");
    AddListArgument(remove, options->list);
    remove->add_option("N", options->number, "number of the entry to remove (decimal)")
        ->required()
        ->type_name("NUMBER");
    AddWriteOptions(remove, options->write);
    remove->footer(std::string("Under one hold of the write lock favo reads the list, clears it and adds back every "
                               "other entry in order. ") + kEditSafetyHelp +
                   "\nExit codes: 0 removed, 1 the list could not be read or rewritten, 2 bad arguments, no such "
                   "entry, or a list favo cannot write back, 3 lock held by another program.");
    remove->callback([options, &chosen] { chosen = [options] { RunRemove(*options); }; });
}
