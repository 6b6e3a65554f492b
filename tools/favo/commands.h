// favo's subcommands. Each Add*Command declares its command on favo's command line (command_line.h) and, when
// the command line selects it, stores the action to run into `chosen`. Actions throw
// FavoFailure to end with an exit code other than 0.
#pragma once
#include "command_line.h"

#include <functional>

using ChosenAction = std::function<void()>;

void AddReadCommands(command_line::Command& favo, ChosenAction& chosen);    // count, list, export
void AddShowCommand(command_line::Command& favo, ChosenAction& chosen);     // show
void AddAddCommand(command_line::Command& favo, ChosenAction& chosen);      // add
void AddSetCommand(command_line::Command& favo, ChosenAction& chosen);      // set
void AddMoveCommand(command_line::Command& favo, ChosenAction& chosen);     // move
void AddRemoveCommand(command_line::Command& favo, ChosenAction& chosen);   // remove
void AddClearCommand(command_line::Command& favo, ChosenAction& chosen);    // clear
void AddImportCommand(command_line::Command& favo, ChosenAction& chosen);   // import
void AddCopyCommand(command_line::Command& favo, ChosenAction& chosen);     // copy
void AddLockCommand(command_line::Command& favo, ChosenAction& chosen);     // lock
void AddCheckCommand(command_line::Command& favo, ChosenAction& chosen);    // check
void AddRepairCommand(command_line::Command& favo, ChosenAction& chosen);   // repair
void AddBackupsCommand(command_line::Command& favo, ChosenAction& chosen);  // backups
void AddWatchCommand(command_line::Command& favo, ChosenAction& chosen);    // watch
