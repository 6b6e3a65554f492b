/*
 * Declares one option per entry field and copies the given texts into an entry, matching names,
 * texts and fields by index.
 */
#include "entry_options.h"

const std::array<const char*, 5> kTextOptionNames = {"name", "cabi-path", "path", "url", "tag"};

void AddTextOptions(CLI::App* command, TextOptions& options, const std::string& what)
{
    // CLI11 keeps references to these strings, so options must stay in place until parsing ends.
    for (size_t i = 0; i < kEntryFields.size(); ++i)
        options.given[i] = command->add_option(std::string("--") + kTextOptionNames[i], options.texts[i],
                                               std::string("the ") + kEntryFields[i].valueName + " text" + what)
                               ->type_name("TEXT");
}

void ApplyGivenTexts(const TextOptions& options, FavoEntry& entry)
{
    // Testing count() instead of the text lets an explicit empty value through.
    for (size_t i = 0; i < kEntryFields.size(); ++i)
        if (options.given[i]->count()) entry.*kEntryFields[i].text = options.texts[i];
}

bool AnyTextGiven(const TextOptions& options)
{
    for (const CLI::Option* option : options.given)
        if (option->count()) return true;
    return false;
}
