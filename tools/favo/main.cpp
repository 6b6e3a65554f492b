// favo: see, back up and repair the favorites lists of Quentil.dll from the command line.
#include <algorithm>

#include "commands.h"
#include "console.h"
#include "version_info.h"

#include "favo_failure.h"
#include "core/quentil_library.h"

namespace {
// Goes into the footer of favo's own help, so the meanings here have to stay in step with the
// kExit constants that the functions below return. The adjacent literals form one string, and a
// line ends only where a line break is written out.
constexpr char kExitCodeRule[] =
    "Exit codes, the same rule for every command:\n"
    "  0  done\n"
    "  1  the library or the registry did not do what was asked, or standard output could not be written "
    "(the message says what changed)\n"
    "  2  refused before anything changed: the command line (unknown command or option, an option before "
    "the command, a number that is not decimal or names no entry), a file (missing, a folder, an empty or "
    "device name such as NUL, not UTF-8 or UTF-16, not favo's JSON, already there without --force, cannot be "
    "read or written), or a list that holds what the library's calls cannot give back (favo check shows it)\n"
    "  3  another program holds the write lock (after --wait SECONDS, if given); nothing changed\n"
    "  4  the list cannot take the entries (99 at most)\n"
    "  5  favo check found problems in the list\n"
    "  6  favo check found only texts that this code page does not give back as the registry keeps them "
    "(set, move, remove and copy refuse to write them back)";

// Stands in the same footer, just before kExitCodeRule. It has no line break at its end, so Run
// puts one between the two.
constexpr char kLongTextsHelp[] =
    "Long texts: Windows passes a command line of at most 32,767 characters (cmd.exe 8,191); a longer one never "
    "reaches favo, and the program that would start it fails instead (cmd.exe says the line is too long; "
    "others end with an error code and no word from favo). Give long "
    "texts in a JSON file, favo import LIST FILE, or on standard input, favo import LIST - (favo export writes "
    "the form). A command line of exactly the most Windows passes is refused, since it may have been cut there.";

// The separator is added only once a name is there, so the result has no comma at either end and
// is empty when no command is registered. Run therefore registers the commands before any message
// that lists them.
std::string CommandNames(const command_line::Command& favo)
{
    std::string names;
    for (const auto& command : favo.commands) names += (names.empty() ? "" : ", ") + command->name;
    return names;
}

std::string Joined(const std::vector<std::string>& words)
{
    std::string line;
    for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
    return line;
}

// "/?" asks for help, as on Windows, except as an option's value: "--path /?" is the path "/?".
void HelpForSlashQuestion(const command_line::Command& command, std::vector<std::string>& words)
{
    // Word 0 is the command's own name, so the loop starts at 1 and words[i - 1] exists in every
    // round.
    for (size_t i = 1; i < words.size(); ++i) {
        if (words[i] != "/?") continue;
        const std::string& before = words[i - 1];
        // Only a word of the form --name, without an equals sign, can take the next word as its
        // value. In "--path=x /?" the value is already given, so the /? asks for help.
        const command_line::Option* option =
            before.compare(0, 2, "--") == 0 && before.find('=') == std::string::npos ? command.Find(before) : nullptr;
        // An option that takes a value keeps /? as that value. After a switch, a positional or a
        // name this command does not know, it becomes --help.
        if (option && !option->positional && !option->IsSwitch()) continue;
        words[i] = "--help";
    }
}

// favo's own options come before any command; the commands' options only after one.
int OptionBeforeCommand(const command_line::Command& favo, const std::vector<std::string>& words)
{
    // The first word that names a command splits the line. For "--wait 5 set main", before holds
    // "--wait 5" and the form proposed below is "favo set main --wait 5".
    auto command = std::find_if(words.begin(), words.end(), [&](const std::string& word) {
        return favo.FindCommand(word) != nullptr;
    });
    std::vector<std::string> before(words.begin(), command);
    // Run comes here only when words is not empty and words[0] names no command, so words[0] can
    // be read, and before holds at least one word when a command is found.
    if (command == words.end()) {
        WriteErr("favo: " + words[0] + " is not an option of favo itself, and no command was given. The commands "
                 "are: " + CommandNames(favo) + ".\nRun 'favo help' for what each does.\n");
        return kExitUsage;
    }
    std::vector<std::string> reordered(command, words.end());
    reordered.insert(reordered.end(), before.begin(), before.end());
    WriteErr("favo: options come after the command, not before it: '" + Joined(before) + "' stands before '" +
             *command + "'. Write it as: favo " + Joined(reordered) + "\n");
    return kExitUsage;
}

// Run and Help share this, so a mistyped name gets the same answer and exit code from "favo NAME"
// and "favo help NAME".
int Unknown(const command_line::Command& favo, const std::string& word)
{
    WriteErr("favo: \"" + word + "\" is not a favo command. The commands are: " + CommandNames(favo) +
             ".\nRun 'favo help' for what each does.\n");
    return kExitUsage;
}

// favo help [COMMAND]
int Help(const command_line::Command& favo, const std::vector<std::string>& words)
{
    // The word "help" is itself words[0], so one word means that no command was named and two mean
    // that one was.
    if (words.size() > 2) {
        WriteErr("favo: help takes at most one command, as in 'favo help add'.\n");
        return kExitUsage;
    }
    if (words.size() == 1) {
        WriteOut(command_line::Help(favo, ""));
        return kExitSuccess;
    }
    const command_line::Command* command = favo.FindCommand(words[1]);
    if (!command) return Unknown(favo, words[1]);
    WriteOut(command_line::Help(*command, "favo"));
    return kExitSuccess;
}

// Registers the commands, answers help and version requests itself, then parses the remaining
// words against one command and calls the action chosen for it. Each way out returns an exit code,
// and failures thrown by the action become a message on standard error and a code, so main has
// only the output left to check.
int Run(const std::vector<std::string>& arguments)
{
    // A word beginning with / is a path or a value (Wine names files so); only /? asks for help.
    command_line::Command favo("favo", "favo: see, back up and repair the two favorites lists that Quentil.dll "
                                       "keeps for the current user (main and other)");
    bool versionAsked = false;  // answered before parsing; declared so that the help lists it
    favo.AddFlag("--version", versionAsked, "print favo's version and that of the Quentil.dll it loaded");
    favo.Footer(std::string("Run 'favo help COMMAND' or 'favo COMMAND --help' for a command's options and the "
                            "exit codes it gives. Texts are UTF-8 on the console and in JSON files; numbers are "
                            "decimal.\n") + kLongTextsHelp + "\n" + kExitCodeRule);
    // Handed to each Add function and called only at the end, after the parser has neither asked
    // for help nor refused the words.
    ChosenAction chosen;
    // Registration comes before the first check because FindCommand, CommandNames and the help
    // texts all work from what is registered here.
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
    AddBackupsCommand(favo, chosen);
    AddWatchCommand(favo, chosen);

    if (CommandLineAtWindowsLimit()) {
        WriteErr("favo: the command line is as long as Windows lets one be (32,767 characters), so it may have "
                 "been cut short there; nothing was changed. Give long texts in a JSON file (favo import LIST "
                 "FILE) or on standard input (favo import LIST -).\n");
        return kExitUsage;
    }
    // Drops the program's own name: {"favo.exe", "list", "main"} becomes {"list", "main"}. With no
    // arguments at all the offset is 0, since begin() + 1 would lie past the end.
    std::vector<std::string> words(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end());
    // HelpForSlashQuestion starts at the second word and needs a known command, so a leading /? is
    // turned into --help here.
    if (!words.empty() && words[0] == "/?") words[0] = "--help";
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
    // favo --help COMMAND is the command's help, as favo COMMAND --help is.
    if (words[0] == "--help" || words[0] == "-h") {
        // The search skips the --help word itself and passes over words that name no command. When
        // none names one, favo's general help is shown, still with the success code.
        auto asked = std::find_if(words.begin() + 1, words.end(), [&](const std::string& word) {
            return favo.FindCommand(word) != nullptr;
        });
        WriteOut(asked == words.end() ? command_line::Help(favo, "")
                                      : command_line::Help(*favo.FindCommand(*asked), "favo"));
        return kExitSuccess;
    }
    command_line::Command* command = favo.FindCommand(words[0]);
    if (!command) {
        // An empty first word is allowed here: index 0 of an empty std::string reads as the null
        // character, so the word is reported as an unknown command.
        if (words[0][0] != '-') return Unknown(favo, words[0]);
        return OptionBeforeCommand(favo, words);
    }
    // Has to run before Parse, which is given the words as this call leaves them. words[0] stays
    // as it was, so the refusal message below can still name the command.
    HelpForSlashQuestion(*command, words);
    command_line::Outcome outcome = command_line::Parse(*command, words);
    if (outcome.kind == command_line::Outcome::kHelp) {
        WriteOut(command_line::Help(*command, "favo"));
        return kExitSuccess;
    }
    if (outcome.kind == command_line::Outcome::kRefused) {
        WriteErr("favo: " + outcome.sentence + "\nRun 'favo help " + words[0] + "' for what it takes.\n");
        return kExitUsage;
    }
    // The two failure types that lead to their own exit codes are caught first. Behind
    // std::exception, one derived from it would lose its code and end as kExitFailed.
    try {
        chosen();
    } catch (const FavoFailure& failure) {
        WriteErr(std::string("favo: ") + failure.what() + "\n");
        return failure.code;
    } catch (const CoreFailure& failure) {
        // Inside this handler favo is the converted failure and hides the Command of the same
        // name.
        FavoFailure favo = AsFavoFailure(failure);
        WriteErr(std::string("favo: ") + favo.what() + "\n");
        return favo.code;
    } catch (const std::exception& e) {
        WriteErr(std::string("favo: ") + e.what() + "\n");
        return kExitFailed;
    }
    return kExitSuccess;
}

// A command whose output went missing has not done its job, whatever else it did.
int CheckedOutput(int code)
{
    // Asked after Run has returned, so that a write failing late in the command is counted too.
    std::string problem = OutputProblem();
    if (problem.empty()) return code;
    WriteErr("favo: could not write to standard output (" + problem + "), so what favo printed there is "
             "incomplete" + (code == kExitSuccess ? "; the rest of the command was done" : "") + ".\n");
    // Only success is turned into a failure. A code that already says more is kept: 3 for a held
    // lock stays 3, while 0 becomes kExitFailed.
    return code == kExitSuccess ? kExitFailed : code;
}
}  // namespace

// Wraps Run in CheckedOutput, so each exit code passes the check of standard output, those of help
// and version included.
int main()
{
    // For tests whose stand-in Quentil.dll watches the calls of a command that would not load it.
    if (GetEnvironmentVariableW(L"FAVO_LOAD_LIBRARY_AT_START", nullptr, 0)) {
        try {
            // A failure to load is dropped here, so that a command that does not need the library
            // still runs.
            Quentil();
        } catch (const CoreFailure&) {
        }
    }
    return CheckedOutput(Run(Utf8Arguments()));
}
