// The check every FILE argument gets before a command runs: a file name, never the empty
// text or a Windows device.
#pragma once
#include "command_line.h"

#include <string>

// `dash` says what "-" stands for ("standard output"), or is empty where "-" is just a name;
// a refusal points to it.
command_line::Check FileArgument(const std::string& dash);
