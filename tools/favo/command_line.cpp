/*
 * Builds the tree of commands and options that Parse later fills and Help prints. The setters
 * change their object and return it, so a declaration reads as one chain, while AddCommand,
 * AddOption and AddFlag return the new child instead. Children are owned through unique_ptr, so a
 * returned pointer stays valid while the vectors grow, for as long as the parent lives. An option
 * keeps only the address of the caller's variable, which must therefore outlive any later Parse of
 * that command.
 */
#include "command_line.h"

namespace command_line {

Option* Option::Required()
{
    required = true;
    return this;
}

Option* Option::TypeName(std::string name)
{
    valueName = std::move(name);
    return this;
}

Option* Option::OptionText(std::string text)
{
    shownAs = std::move(text);
    return this;
}

Option* Option::Description(std::string text)
{
    description = std::move(text);
    return this;
}

Option* Option::Choices(std::vector<std::string> values)
{
    choices = std::move(values);
    return this;
}

Option* Option::AddCheck(Check check)
{
    checks.push_back(std::move(check));
    return this;
}

Option* Option::Repeatable()
{
    repeatable = true;
    return this;
}

Option* Option::Needs(const Option* other)
{
    needs.push_back(other);
    return this;
}

// Records the clash on both sides, so it is found whichever of the two is declared first, and both
// help rows name it. Needs records one side only.
Option* Option::Excludes(Option* other)
{
    excludes.push_back(other);
    other->excludes.push_back(this);
    return this;
}

Command::Command(std::string name, std::string description) : name(std::move(name)), description(std::move(description))
{
}

Command* Command::AddCommand(std::string commandName, std::string commandDescription)
{
    commands.push_back(std::make_unique<Command>(std::move(commandName), std::move(commandDescription)));
    return commands.back().get();
}

namespace {
Option* Added(Command& command, std::string name, std::string description)
{
    auto option = std::make_unique<Option>();
    // Must read the name before the next line moves it away. "LIST" becomes positional, "--name"
    // does not.
    option->positional = name.compare(0, 1, "-") != 0;
    option->name = std::move(name);
    option->description = std::move(description);
    command.options.push_back(std::move(option));
    return command.options.back().get();
}
}  // namespace

Option* Command::AddOption(std::string optionName, std::string& value, std::string optionDescription)
{
    Option* option = Added(*this, std::move(optionName), std::move(optionDescription));
    option->valueName = "TEXT";
    option->text = &value;
    return option;
}

Option* Command::AddOption(std::string optionName, std::vector<std::string>& values, std::string optionDescription)
{
    Option* option = Added(*this, std::move(optionName), std::move(optionDescription));
    option->valueName = "TEXT";
    option->texts = &values;
    return option->Repeatable();
}

Option* Command::AddFlag(std::string optionName, bool& value, std::string optionDescription)
{
    Option* option = Added(*this, std::move(optionName), std::move(optionDescription));
    // Setting flag is what makes IsSwitch true; valueName stays empty, as a switch shows no value
    // in the help.
    option->flag = &value;
    return option;
}

Command* Command::Footer(std::string text)
{
    footer = std::move(text);
    return this;
}

Command* Command::Callback(std::function<void()> run)
{
    callback = std::move(run);
    return this;
}

Option* Command::Find(const std::string& optionName) const
{
    // Compares the whole name, dashes included: "--hold" is found, "hold" is not.
    for (const auto& option : options)
        if (option->name == optionName) return option.get();
    return nullptr;
}

Command* Command::FindCommand(const std::string& commandName) const
{
    for (const auto& command : commands)
        if (command->name == commandName) return command.get();
    return nullptr;
}

}  // namespace command_line
