// The LIST argument every list command takes: main or other, or 1 or 2.
#pragma once
#include "command_line.h"

#include <string>

void AddListArgument(command_line::Command* command, std::string& list);
// 1 or 2 for a name that AddListArgument accepted.
int ListNumber(const std::string& list);
// "main" or "other", for messages.
std::string ListName(const std::string& list);
