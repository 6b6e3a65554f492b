// favo: see, back up and repair the favorites lists of Quentil.dll from the command line.
#include <sstream>

#include "commands.h"
#include "console.h"
#include "version_info.h"

#include "core/failure.h"

namespace {
constexpr char kExitCodeRule[] =
    "Exit codes, the same rule for every command:\n"
    "  0  done\n"
    "  1  the library or the registry did not do what was asked (the message says what changed)\n"
    "  2  refused before anything changed: the command line (unknown command or option, a number that is "
    "not decimal or names no entry) or a file (missing, a folder, not UTF-8 or UTF-16, not favo's JSON, "
    "already there without --force, cannot be read or written), or a list that holds what the library's calls "
    "cannot give back (favo check shows it)\n"
    "  3  another program holds the write lock (after --wait SECONDS, if given); nothing changed\n"
    "  4  the list cannot take the entries (99 at most)\n"
    "  5  favo check found problems in the list";

std::string CommandNames(const CLI::App& favo)
{
    std::string names;
    for (const CLI::App* command : favo.get_subcommands({})) names += (names.empty() ? "" : ", ") + command->get_name();
    return names;
}

const CLI::App* FindCommand(const CLI::App& favo, const std::string& name)
{
    for (const CLI::App* command : favo.get_subcommands({}))
        if (command->get_name() == name) return command;
    return nullptr;
}

int Unknown(const CLI::App& favo, const std::string& word)
{
    WriteErr("favo: \"" + word + "\" is not a favo command. The commands are: " + CommandNames(favo) +
             ".\nRun 'favo help' for what each does.\n");
    return kExitUsage;
}

// favo help [COMMAND]
int Help(const CLI::App& favo, const std::vector<std::string>& words)
{
    if (words.size() > 2) {
        WriteErr("favo: help takes at most one command, as in 'favo help add'.\n");
        return kExitUsage;
    }
    if (words.size() == 1) {
        WriteOut(favo.help());
        return kExitSuccess;
    }
    const CLI::App* command = FindCommand(favo, words[1]);
    if (!command) return Unknown(favo, words[1]);
    WriteOut(command->help("favo"));
    return kExitSuccess;
}

int Run(const std::vector<std::string>& arguments)
{
    CLI::App favo("favo: see, back up and repair the two favorites lists that Quentil.dll keeps for the "
                  "current user (main and other)", "favo");
    // A word beginning with / is a path or a value (Wine names files so); only /? asks for help.
    // Subcommands take this setting from favo when they are added.
    favo.allow_windows_style_options(false);
    favo.require_subcommand(1);
    bool versionAsked = false;  // answered before parsing; declared so that the help lists it
    favo.add_flag("--version", versionAsked, "print favo's version and that of the Quentil.dll it loaded");
    favo.footer(std::string("Run 'favo help COMMAND' or 'favo COMMAND --help' for a command's options and the "
                            "exit codes it gives. Texts are UTF-8 on the console and in JSON files; numbers are "
                            "decimal.\n") + kExitCodeRule);
    ChosenAction chosen;
    AddReadCommands(favo, chosen);
    AddShowCommand(favo, chosen);
    AddAddCommand(favo, chosen);
    AddSetCommand(favo, chosen);
    AddMoveCommand(favo, chosen);
    AddRemoveCommand(favo, chosen);
    AddClearCommand(favo, chosen);
    AddImportCommand(favo, chosen);
    AddCopyCommand(favo, chosen);
    AddLockCommand(favo, chosen);
    AddCheckCommand(favo, chosen);
    AddRepairCommand(favo, chosen);
    AddWatchCommand(favo, chosen);

    std::vector<std::string> words(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end());
    for (std::string& word : words)
        if (word == "/?") word = "--help";
    if (words.empty()) {
        WriteErr("favo: a command is required. The commands are: " + CommandNames(favo) +
                 ".\nRun 'favo help' for what each does.\n");
        return kExitUsage;
    }
    if (words[0] == "help") return Help(favo, words);
    if (words[0] == "--version") {
        if (words.size() > 1) {
            WriteErr("favo: --version takes nothing more.\n");
            return kExitUsage;
        }
        WriteOut(VersionReport());
        return kExitSuccess;
    }
    if (words[0][0] != '-' && !FindCommand(favo, words[0])) return Unknown(favo, words[0]);

    // CLI11 takes the arguments in reverse order, without the program name.
    std::vector<std::string> reversed(words.rbegin(), words.rend());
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
