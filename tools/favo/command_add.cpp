// favo add: one entry, under the lock.
#include <memory>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "console.h"
#include "edit_words.h"
#include "entry_options.h"
#include "list_argument.h"
#include "write_options.h"


namespace {
// The parser fills these fields through references, and RunAdd reads them after parsing.
struct AddOptions {
    std::string list;
    TextOptions texts;
    WriteOptions write;
    bool json = false;
};

void RunAdd(const AddOptions& options)
{
    FavoEntry entry;
    ApplyGivenTexts(options.texts, entry);
    EditRequest edit = WriteRequest(options.list, "add", options.write);
    edit.action = EditAction::append;
    edit.entries = {entry};
    // Runs while the lock is held, so the number is printed before any requested hold begins. The
    // references it captures are good because RunEditOrFail is called before this function's
    // locals end.
    edit.whileLocked = [&](const EditOutcome& done) {
        if (options.json)
            WriteOut(nlohmann::ordered_json{{"list", edit.list.name}, {"number", done.lastNumber}}.dump() + "\n");
        else
            WriteOut(std::to_string(done.lastNumber) + "\n");
        HoldLockIfAsked(options.write.hold);
    };
    RunEditOrFail(edit);
}
}  // namespace

void AddAddCommand(command_line::Command& favo, ChosenAction& chosen)
{
    // Shared ownership keeps the options alive after this function returns, when the parser writes
    // to them and the command runs.
    auto options = std::make_shared<AddOptions>();
    auto* add = favo.AddCommand("add", "take the write lock, append one entry, give the lock back; "
                                       "prints the new entry's number");
    AddListArgument(add, options->list);
    AddTextOptions(add, options->texts, " (left out: no text)");
    // Index 0 must be the Name option, so this line depends on the order in which AddTextOptions
    // registers the texts and has to follow it.
    options->texts.given[0]->Required()->Description("the Name text (required; may be empty)");
    add->AddFlag("--json", options->json, "print {\"list\": ..., \"number\": N} instead of the number alone");
    AddWriteOptions(add, options->write);
    add->Footer("A text that the list's code page cannot hold exactly is added with a warning naming the "
                "characters that will change. A list holding the mark of a stopped edit is refused until favo repair "
                "has put it back.\nExit codes: 0 added, 1 refused by the library, 2 bad arguments or a list that "
                "needs favo repair first, "
                "3 lock held by another program, 4 list full (99 entries).");
    // Parsing only stores the work in chosen, and the caller runs it later. The inner lambda holds
    // its own copy of the shared pointer; chosen is held by reference and must outlive parsing.
    add->Callback([options, &chosen] { chosen = [options] { RunAdd(*options); }; });
}
