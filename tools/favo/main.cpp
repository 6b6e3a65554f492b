// favo: see, back up and repair the favorites lists of Quentil.dll from the command line.
#include <sstream>

#include "commands.h"
#include "console.h"
#include "failure.h"

namespace {
int Run(const std::vector<std::string>& arguments)
{
    CLI::App favo("favo: see, back up and repair the two favorites lists that Quentil.dll keeps for the "
                  "current user (main and other)", "favo");
    favo.require_subcommand(1);
    favo.footer("Run 'favo COMMAND --help' for a command's options. Texts are UTF-8 on the console and in "
                "JSON files.\nExit codes: 0 success, 1 refused by the library, 2 bad arguments or input, 3 "
                "the write lock is held by another program, 4 the list is full, 5 favo check found problems.");
    ChosenAction chosen;
    AddReadCommands(favo, chosen);
    AddAddCommand(favo, chosen);
    AddClearCommand(favo, chosen);
    AddImportCommand(favo, chosen);
    AddRemoveCommand(favo, chosen);
    AddLockCommand(favo, chosen);
    AddCheckCommand(favo, chosen);
    AddRepairCommand(favo, chosen);

    // CLI11 takes the arguments in reverse order, without the program name.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    if (!reversed.empty()) reversed.pop_back();
    try {
        favo.parse(reversed);
    } catch (const CLI::ParseError& e) {
        std::ostringstream out, err;
        int code = favo.exit(e, out, err);
        WriteOut(out.str());
        if (!err.str().empty()) WriteErr("favo: " + err.str());
        return code == 0 ? kExitSuccess : kExitUsage;
    }
    try {
        chosen();
    } catch (const FavoFailure& failure) {
        WriteErr(std::string("favo: ") + failure.what() + "\n");
        return failure.code;
    } catch (const std::exception& e) {
        WriteErr(std::string("favo: ") + e.what() + "\n");
        return kExitFailed;
    }
    return kExitSuccess;
}
}  // namespace

int main()
{
    return Run(Utf8Arguments());
}
