// favo add: one entry, under the lock.
#include <memory>

#include "commands.h"
#include "console.h"
#include "favorites.h"
#include "list_argument.h"
#include "writing.h"

namespace {
struct AddOptions {
    std::string list;
    FavoEntry entry;
    std::string texts[5];
    CLI::Option* given[5] = {};
    bool hold = false;
};

void RunAdd(AddOptions& options)
{
    for (size_t i = 0; i < kEntryFields.size(); ++i)
        if (options.given[i]->count()) options.entry.*kEntryFields[i].text = options.texts[i];
    std::vector<FavoEntry> entries = {options.entry};
    WarnAboutChanges(entries, "the new entry");
    int list = ListNumber(options.list);
    WriteLock lock;
    RequireLock(lock);
    WriteOut(std::to_string(AppendEntries(list, entries)) + "\n");
    HoldLockIfAsked(options.hold);
}
}  // namespace

void AddAddCommand(CLI::App& favo, ChosenAction& chosen)
{
    auto options = std::make_shared<AddOptions>();
    CLI::App* add = favo.add_subcommand("add", "take the write lock, append one entry, give the lock back; "
                                               "prints the new entry's number");
    AddListArgument(add, options->list);
    const char* flags[5] = {"--name", "--cabi-path", "--path", "--url", "--tag"};
    for (size_t i = 0; i < 5; ++i)
        options->given[i] = add->add_option(flags[i], options->texts[i],
                                            std::string("the ") + kEntryFields[i].valueName +
                                                " text (left out: no text)");
    options->given[0]->required()->description("the Name text (required; may be empty)");
    AddHoldFlag(add, options->hold);
    add->footer("A text that the list's code page cannot hold exactly is added with a warning naming the "
                "characters that will change.\nExit codes: 0 added, 1 refused by the library, 2 bad arguments, "
                "3 lock held by another program, 4 list full (99 entries).");
    add->callback([options, &chosen] { chosen = [options] { RunAdd(*options); }; });
}
