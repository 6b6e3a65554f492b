// favo remove: one entry out of the middle. The library only appends and clears, so the
// list is read, saved to a backup file, cleared and written back without the entry, all
// under one hold of the lock.
#include <memory>

#include "commands.h"
#include "console.h"
#include "entry_json.h"
#include "failure.h"
#include "favorites.h"
#include "files.h"
#include "list_argument.h"
#include "writing.h"

namespace {
struct RemoveOptions {
    std::string list;
    long number = 0;
    bool hold = false;
};

void RunRemove(const RemoveOptions& options)
{
    int list = ListNumber(options.list);
    std::string name = ListName(options.list);
    WriteLock lock;
    RequireLock(lock);
    ListRead read = ReadList(list);
    if (!read.unreadable.empty())
        throw FavoFailure(kExitFailed, "entry " + std::to_string(read.unreadable.front()) + " of list " + name +
                                           " cannot be read, so it could not be written back; nothing was changed");
    long count = static_cast<long>(read.entries.size());
    if (options.number < 1 || options.number > count)
        throw FavoFailure(kExitUsage, "list " + name + " has no entry " + std::to_string(options.number) +
                                          " (it holds " + std::to_string(count) + "); nothing was changed");

    std::vector<FavoEntry> kept;
    for (const FavoEntry& entry : read.entries)
        if (entry.number != options.number) kept.push_back(entry);
    WarnAboutChanges(kept, "rewritten entry");
    std::string backup = WriteTemporaryFile("favo-" + name + "-backup", EntriesToJson(read.entries));
    try {
        if (!ClearList(list))
            throw FavoFailure(kExitFailed, "could not delete every entry of list " + name);
        AppendEntries(list, kept);
    } catch (const FavoFailure& failure) {
        throw FavoFailure(kExitFailed, std::string(failure.what()) + "; the rewrite of list " + name +
                                           " failed. The list as it was is saved in " + backup +
                                           " (restore it with: favo import " + name + " FILE --replace)");
    }
    DeleteFileAt(backup);
    WriteOut("Removed entry " + std::to_string(options.number) + " (\"" +
             read.entries[static_cast<size_t>(options.number - 1)].name.value_or("") + "\") from list " + name +
             "; it holds " + Entries(static_cast<long>(kept.size())) + ", numbered 1.." + std::to_string(kept.size()) + ".\n");
    HoldLockIfAsked(options.hold);
}
}  // namespace

void AddRemoveCommand(CLI::App& favo, ChosenAction& chosen)
{
    auto options = std::make_shared<RemoveOptions>();
    CLI::App* remove = favo.add_subcommand("remove", "remove entry N and renumber the rest without gaps");
    AddListArgument(remove, options->list);
    remove->add_option("N", options->number, "number of the entry to remove")->required();
    AddHoldFlag(remove, options->hold);
    remove->footer("Under one hold of the write lock favo reads the list, saves it as JSON in your temporary "
                   "folder, clears it and adds back every other entry in order. If that rewrite fails it says "
                   "so and names the saved file; on success the file is deleted.\nExit codes: 0 removed, "
                   "1 the list could not be read or rewritten, 2 bad arguments or no such entry, 3 lock held "
                   "by another program.");
    remove->callback([options, &chosen] { chosen = [options] { RunRemove(*options); }; });
}
