// favo add: one entry, under the lock.
#include <memory>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "console.h"
#include "console_front_end.h"
#include "entry_options.h"
#include "list_argument.h"
#include "write_options.h"

#include "core/favorites.h"
#include "core/list_edit.h"
#include "core/writing.h"

namespace {
struct AddOptions {
    std::string list;
    TextOptions texts;
    WriteOptions write;
    bool json = false;
};

void RunAdd(const AddOptions& options)
{
    long waitSeconds = WaitSeconds(options.write);
    FavoEntry entry;
    ApplyGivenTexts(options.texts, entry);
    int list = ListNumber(options.list);
    WriteLock lock;
    TakeWriteLock(lock, waitSeconds, ConsoleFrontEnd());
    RequireNoStoppedEdit(list, ListName(options.list), "add");
    // Warnings only for an entry that will be added: a full list refuses it first.
    RequireRoom(CountEntries(list), 1, ListName(options.list));
    WarnAboutEntry(entry, "the new entry", ConsoleFrontEnd());
    long number = AppendEntries(list, ListName(options.list), {entry});
    if (options.json)
        WriteOut(nlohmann::ordered_json{{"list", ListName(options.list)}, {"number", number}}.dump() + "\n");
    else
        WriteOut(std::to_string(number) + "\n");
    HoldLockIfAsked(options.write.hold);
}
}  // namespace

void AddAddCommand(CLI::App& favo, ChosenAction& chosen)
{
    auto options = std::make_shared<AddOptions>();
    CLI::App* add = favo.add_subcommand("add", "take the write lock, append one entry, give the lock back; "
                                               "prints the new entry's number");
    AddListArgument(add, options->list);
    AddTextOptions(add, options->texts, " (left out: no text)");
    options->texts.given[0]->required()->description("the Name text (required; may be empty)");
    add->add_flag("--json", options->json, "print {\"list\": ..., \"number\": N} instead of the number alone");
    AddWriteOptions(add, options->write);
    add->footer("A text that the list's code page cannot hold exactly is added with a warning naming the "
                "characters that will change. A list holding the mark of a stopped edit is refused until favo repair "
                "has put it back.\nExit codes: 0 added, 1 refused by the library, 2 bad arguments or a list that "
                "needs favo repair first, "
                "3 lock held by another program, 4 list full (99 entries).");
    add->callback([options, &chosen] { chosen = [options] { RunAdd(*options); }; });
}
