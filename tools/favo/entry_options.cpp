#include "entry_options.h"

const std::array<const char*, 5> kTextOptionNames = {"name", "cabi-path", "path", "url", "tag"};

void AddTextOptions(command_line::Command* command, TextOptions& options, const std::string& what)
{
    for (size_t i = 0; i < kEntryFields.size(); ++i)
        options.given[i] = command->AddOption(std::string("--") + kTextOptionNames[i], options.texts[i],
                                              std::string("the ") + kEntryFields[i].valueName + " text" + what)
                               ->TypeName("TEXT");
}

void ApplyGivenTexts(const TextOptions& options, FavoEntry& entry)
{
    for (size_t i = 0; i < kEntryFields.size(); ++i)
        if (options.given[i]->Count()) entry.*kEntryFields[i].text = options.texts[i];
}

bool AnyTextGiven(const TextOptions& options)
{
    for (const command_line::Option* option : options.given)
        if (option->Count()) return true;
    return false;
}
