// favo's command-line grammar: a command with positional arguments, --options that take one
// value, switches, and -h/--help; and the help text that describes it. Parsing keeps to
// strings: each command checks its own numbers (core/numbers.h), so a refusal of the command
// line says in words what was wrong, without the C++ library's streams and locales.
//
// A command declares its arguments and options in order, and that order is the help's and the
// order in which they are checked:
//   1. while reading the words: an option that lacks its value;
//   2. for each given argument or option: its checks, and an option that takes one value given
//      more than once;
//   3. -h, --help or /? (main.cpp turns /? into --help where it is not an option's value);
//   4. for each argument or option: a required one left out, one given without the one it
//      needs, or with one it excludes;
//   5. words that none takes.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace command_line {

// A check of one given value: "" when it is fine, else why not, as a sentence without its
// final full stop.
using Check = std::function<std::string(const std::string& value)>;

struct Option {
    std::string name;         // "LIST" for an argument, "--name" for an option
    std::string description;
    std::string valueName;    // "TEXT", "SECONDS"; empty for a switch
    std::string shownAs;      // when set, the help shows the option as "NAME SHOWN-AS" alone
    std::vector<std::string> choices;  // the values it takes, when only a few
    std::vector<Check> checks;
    bool positional = false;
    bool required = false;
    bool repeatable = false;  // an option that may be given more than once, each with a value
    std::vector<const Option*> needs, excludes;
    // Where the values go; one of these is set.
    std::string* text = nullptr;
    bool* flag = nullptr;
    std::vector<std::string>* texts = nullptr;
    // What this command line gave: each value as written ("" for a switch given alone).
    std::vector<std::string> given;

    bool IsSwitch() const { return flag != nullptr; }
    size_t Count() const { return given.size(); }

    Option* Required();
    Option* TypeName(std::string name);
    Option* OptionText(std::string text);
    Option* Description(std::string text);
    Option* Choices(std::vector<std::string> values);
    Option* AddCheck(Check check);
    Option* Repeatable();
    Option* Needs(const Option* other);
    // Either one excludes the other, as the help of both says.
    Option* Excludes(Option* other);
};

struct Command {
    std::string name, description, footer;
    std::vector<std::unique_ptr<Option>> options;    // in the order declared
    std::vector<std::unique_ptr<Command>> commands;  // favo's own commands
    std::function<void()> callback;                  // run when the command line selects it

    Command(std::string name, std::string description);
    Command* AddCommand(std::string name, std::string description);
    // NAME in capitals is a positional argument, --name an option that takes a value.
    Option* AddOption(std::string name, std::string& value, std::string description);
    Option* AddOption(std::string name, std::vector<std::string>& values, std::string description);
    Option* AddFlag(std::string name, bool& value, std::string description);
    Command* Footer(std::string text);
    Command* Callback(std::function<void()> run);
    Option* Find(const std::string& name) const;
    Command* FindCommand(const std::string& name) const;
};

struct Outcome {
    enum Kind { kRun, kHelp, kRefused } kind = kRun;
    std::string sentence;  // why a command line was refused, ending with a full stop
};

// Reads the words after the command's own name into its options and, when all is well, runs
// its Callback.
Outcome Parse(Command& command, const std::vector<std::string>& words);

// The help of a command: its description, "Usage: PREFIX NAME [OPTIONS] ARGUMENTS", its
// arguments, options and commands in columns, and its footer.
std::string Help(const Command& command, const std::string& prefix);

}  // namespace command_line
