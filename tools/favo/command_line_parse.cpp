// Reading a command line into a command's options, in the order command_line.h describes.
#include <algorithm>

#include "command_line.h"

namespace command_line {
namespace {
// Only the wording of a refusal hangs on these names; which values are accepted still comes from
// the option's choices.
bool IsListArgument(const std::string& name)
{
    return name == "LIST" || name == "FROM" || name == "TO";
}

std::string Joined(const std::vector<std::string>& words, const char* between)
{
    std::string line;
    for (const std::string& word : words) line += (line.empty() ? "" : between) + word;
    return line;
}

// A letter, digit, _, ?, @ or any character beyond ASCII may begin an option's name: "-1" is a
// number and "---" a word.
bool BeginsName(char c)
{
    // Plain char may be signed, and a byte beyond ASCII would then be negative and fail the
    // comparison with 0x80.
    unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '_' || c == '?' ||
           c == '@' || u >= 0x80;
}

bool IsLongOption(const std::string& word)
{
    // "--" alone is too short to pass, so it stays free to mark the end of the options.
    return word.size() > 2 && word.compare(0, 2, "--") == 0 && BeginsName(word[2]);
}

bool IsShortOption(const std::string& word)
{
    // Digits are shut out again here, so "-1" goes on to a positional argument, whose own check
    // can then say what is wrong with it.
    return word.size() > 1 && word[0] == '-' && word[1] != '-' && BeginsName(word[1]) &&
           !(word[1] >= '0' && word[1] <= '9');
}

// A switch takes "--json=VALUE" in the words yes and no are commonly written in.
int SwitchValue(const std::string& value)
{
    // Lowers ASCII letters only, so "YES" and "Yes" match without a locale. The result is 1 for
    // yes, 0 for no and -1 for neither; RefusedValue turns -1 into a refusal before StoreValues
    // can see it.
    std::string lower = value;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const char* yes : {"", "1", "true", "t", "y", "yes", "on", "enable", "+"})
        if (lower == yes) return 1;
    for (const char* no : {"0", "false", "f", "n", "no", "off", "disable", "-"})
        if (lower == no) return 0;
    return -1;
}

// What ReadWords finds besides the values. A refusal stops the reading at once, while extras and
// help are only noted, because Parse has to check the given values before it acts on either.
struct Reading {
    std::vector<std::string> extras;  // words that no argument or option takes
    bool help = false;
    std::string refusal;
};

// Gives the word to the first positional argument that has none yet, so each takes at most one
// word. With N and M declared in that order, "3 1" puts 3 in N and 1 in M, and a further word
// returns false and becomes an extra.
bool TakePositional(Command& command, const std::string& word)
{
    for (const auto& option : command.options)
        if (option->positional && option->given.empty()) {
            option->given.push_back(word);
            return true;
        }
    return false;
}

// Reads one "--" word; at is a reference because an option may use up the next word too, which the
// loop in ReadWords must then skip.
void ReadOption(Command& command, const std::vector<std::string>& words, size_t& at, Reading& reading)
{
    const std::string& word = words[at];
    size_t equals = word.find('=');
    // Only the first "=" divides: "--name=a=b" gives the name "--name" and the value "a=b".
    // Without one, equals is npos and substr takes the whole word.
    std::string name = word.substr(0, equals);
    if (name == "--help") {
        reading.help = true;
        return;
    }
    Option* option = command.Find(name);
    // An unknown option is kept whole, with its "=VALUE", for the refusal. The word after it is
    // not used up: in "--other x", x is still read on its own and may fill a positional argument.
    if (!option || option->positional) {
        reading.extras.push_back(word);
        return;
    }
    if (equals != std::string::npos)
        option->given.push_back(word.substr(equals + 1));
    else if (option->IsSwitch())
        option->given.emplace_back();
    else if (at + 1 < words.size())
        option->given.push_back(words[++at]);  // whatever it is: "--name --json" names the entry "--json"
    else
        reading.refusal = name + " needs a value: give " + name + " VALUE (" + name + "= gives the empty text).";
}

// "-h" asks for help, also at the head of a cluster such as "-hx"; no other short option exists.
void ReadShortOptions(std::string word, Reading& reading)
{
    // "-hx" asks for help and leaves "-x" as an extra; "-hh" leaves just "-", which is dropped.
    // Since Parse answers help before it looks at extras, "-hx" shows the help.
    while (word.size() > 1 && word[1] == 'h') {
        reading.help = true;
        word.erase(1, 1);
    }
    if (word.size() > 1) reading.extras.push_back(word);
}

void ReadWords(Command& command, const std::vector<std::string>& words, Reading& reading)
{
    // Set by the first "--", which is itself dropped. From then on a word such as "--name" can
    // fill a positional argument, and so can a second "--".
    bool positionalOnly = false;
    // Starts at 1 because words[0] is the command's own name.
    for (size_t at = 1; at < words.size() && reading.refusal.empty(); ++at) {
        const std::string& word = words[at];
        if (positionalOnly) {
            // Past "--" and the last argument, only a request for help is still heard.
            if (TakePositional(command, word)) continue;
            if (word == "--help" || word == "-h")
                reading.help = true;
            else
                reading.extras.push_back(word);
        } else if (word == "--")
            positionalOnly = true;
        else if (IsLongOption(word))
            ReadOption(command, words, at, reading);
        else if (IsShortOption(word))
            ReadShortOptions(word, reading);
        else if (!TakePositional(command, word))
            reading.extras.push_back(word);
    }
}

// Returns "" when the value is fine, else a full sentence. A switch is judged by SwitchValue
// alone, without its choices or checks; for other options the checks run only on a value that
// passed the choices, compared with case.
std::string RefusedValue(const Option& option, const std::string& value)
{
    if (option.IsSwitch()) {
        if (SwitchValue(value) >= 0) return "";
        return option.name + " is given alone (or as " + option.name + "=yes or " + option.name + "=no), not as " +
               option.name + "=" + value + ".";
    }
    const std::vector<std::string>& choices = option.choices;
    if (!choices.empty() && std::find(choices.begin(), choices.end(), value) == choices.end())
        return IsListArgument(option.name)
                   ? option.name + " is main (or 1) or other (or 2), not \"" + value + "\"."
                   : option.name + " is one of {" + Joined(choices, ",") + "}, not \"" + value + "\".";
    for (const Check& check : option.checks) {
        std::string why = check(value);
        if (!why.empty()) return why.back() == '.' ? why : why + ".";
    }
    return "";
}

std::string RefusedValues(const Command& command)
{
    for (const auto& option : command.options) {
        for (const std::string& value : option->given)
            if (std::string why = RefusedValue(*option, value); !why.empty()) return why;
        // The count comes after the values, so a bad value is named before the repetition.
        // Switches may repeat, and the last one wins in StoreValues: "--json --json=no" ends as
        // no.
        if (option->Count() > 1 && !option->repeatable && !option->IsSwitch())
            return option->name + " was given " + std::to_string(option->Count()) + " times; give it once.";
    }
    return "";
}

// Stops at the first problem in the order of declaration. It looks at given in all options, so it
// can run only after every word has been read.
std::string MissingOrClashing(const Command& command)
{
    for (const auto& option : command.options) {
        if (option->required && option->given.empty()) {
            if (IsListArgument(option->name)) return option->name + " is missing: give main (or 1) or other (or 2).";
            return option->name + (option->positional ? " is missing." : " is required.");
        }
        // An option that was not given asks for nothing: its needs and excludes count only once it
        // is used.
        if (option->given.empty()) continue;
        for (const Option* needed : option->needs)
            if (needed->given.empty()) return option->name + " works only with " + needed->name + ".";
        for (const Option* excluded : option->excludes)
            if (!excluded->given.empty())
                return option->name + " cannot be given together with " + excluded->name + ".";
    }
    return "";
}

// Writes to the callers' variables only after all checks have passed, so a refused command line
// leaves them untouched. Options not given are skipped and keep the defaults their variables
// started with; a list of values is replaced, not added to.
void StoreValues(Command& command)
{
    for (const auto& option : command.options) {
        if (option->given.empty()) continue;
        if (option->text) *option->text = option->given.back();
        if (option->texts) *option->texts = option->given;
        if (option->flag) *option->flag = SwitchValue(option->given.back()) == 1;
    }
}
}  // namespace

Outcome Parse(Command& command, const std::vector<std::string>& words)
{
    // Clears what an earlier Parse of the same command gathered, else its values would count as
    // repetitions.
    for (const auto& option : command.options) option->given.clear();
    Reading reading;
    ReadWords(command, words, reading);
    std::string refusal = reading.refusal;
    if (refusal.empty()) refusal = RefusedValues(command);
    if (!refusal.empty()) return {Outcome::kRefused, refusal};
    // Help comes after the checks of given values but before those for missing ones: "favo move
    // --help" shows the help although N and M are absent, while a value that its check refuses is
    // still reported.
    if (reading.help) return {Outcome::kHelp, ""};
    refusal = MissingOrClashing(command);
    if (refusal.empty() && !reading.extras.empty())
        refusal = command.name + " does not take " + Joined(reading.extras, " ") + ".";
    if (!refusal.empty()) return {Outcome::kRefused, refusal};
    StoreValues(command);
    // Calling an empty std::function would throw; a command without a callback simply gives kRun.
    if (command.callback) command.callback();
    return {Outcome::kRun, ""};
}

}  // namespace command_line
