// favo move: entry N to position M, the others keeping their order, by rewriting the list
// under one hold of the lock.
#include <memory>

#include "commands.h"
#include "console.h"
#include "console_front_end.h"
#include "list_argument.h"
#include "write_options.h"

#include "core/failure.h"
#include "core/favorites.h"
#include "core/numbers.h"
#include "core/rewrite.h"
#include "core/writing.h"

#include "Quentil.h"

namespace {
struct MoveOptions {
    std::string list;
    std::string from;
    std::string to;
    WriteOptions write;
};

void RunMove(const MoveOptions& options)
{
    long from = DecimalArgument(options.from, "N", 1, FAVO_MAX_ENTRIES);
    long to = DecimalArgument(options.to, "M", 1, FAVO_MAX_ENTRIES);
    long waitSeconds = WaitSeconds(options.write);
    int list = ListNumber(options.list);
    std::string name = ListName(options.list);
    WriteLock lock;
    TakeWriteLock(lock, waitSeconds, ConsoleFrontEnd());
    std::vector<FavoEntry> before = ReadWholeListForRewrite(list, name);
    RequireEntry(before, from, name);
    RequireEntry(before, to, name);
    if (from == to) {
        WriteOut("Entry " + std::to_string(from) + " of list " + name + " is already at position " +
                 std::to_string(to) + "; nothing was changed.\n");
        HoldLockIfAsked(options.write.hold);
        return;
    }
    std::vector<FavoEntry> after = before;
    FavoEntry moved = after[static_cast<size_t>(from - 1)];
    after.erase(after.begin() + (from - 1));
    after.insert(after.begin() + (to - 1), moved);
    RewriteList(list, name, before, after, ConsoleFrontEnd());
    WriteOut("Moved entry " + std::to_string(from) + " of list " + name + " to position " + std::to_string(to) +
             ".\n");
    HoldLockIfAsked(options.write.hold);
}
}  // namespace

void AddMoveCommand(CLI::App& favo, ChosenAction& chosen)
{
    auto options = std::make_shared<MoveOptions>();
    CLI::App* move = favo.add_subcommand("move", "move entry N to position M; the others keep their order");
    AddListArgument(move, options->list);
    move->add_option("N", options->from, "number of the entry to move (decimal)")
        ->required()
        ->type_name("NUMBER");
    move->add_option("M", options->to, "its new number (decimal)")
        ->required()
        ->type_name("NUMBER");
    AddWriteOptions(move, options->write);
    move->footer("Under one hold of the write lock favo reads the list, saves it as JSON in your temporary "
                 "folder, clears it and writes it back in the new order; on success the file is deleted.\n"
                 "Exit codes: 0 moved (or already there), 1 the list could not be read or rewritten, 2 bad "
                 "arguments or no such entry, 3 lock held by another program.");
    move->callback([options, &chosen] { chosen = [options] { RunMove(*options); }; });
}
