#include "list_argument.h"

#include "core/list_registry.h"

void AddListArgument(command_line::Command* command, std::string& list)
{
    command->AddOption("LIST", list, "the list: main (or 1) or other (or 2)")
        ->Required()
        ->Choices({"main", "other", "1", "2"});
}

int ListNumber(const std::string& list)
{
    return list == "other" || list == "2" ? 2 : 1;
}

std::string ListName(const std::string& list)
{
    return ListName(ListNumber(list));
}
