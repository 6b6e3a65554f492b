/*
 * Registers LIST as a required argument with four accepted spellings, and maps an accepted one to
 * number 1 or 2 and its name.
 */
#include "list_argument.h"

#include "core/list_registry.h"

void AddListArgument(CLI::App* command, std::string& list)
{
    command->add_option("LIST", list, "the list: main (or 1) or other (or 2)")
        ->required()
        ->check(CLI::IsMember({"main", "other", "1", "2"}));
}

int ListNumber(const std::string& list)
{
    return list == "other" || list == "2" ? 2 : 1;
}

std::string ListName(const std::string& list)
{
    return ListName(ListNumber(list));
}
