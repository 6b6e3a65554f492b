// favo's subcommands. Each Add*Command declares its subcommand on the CLI11 app and, when
// the command line selects it, stores the action to run into `chosen`. Actions throw
// FavoFailure to end with an exit code other than 0.
#pragma once
#include <CLI/CLI.hpp>

#include <functional>

using ChosenAction = std::function<void()>;

void AddReadCommands(CLI::App& favo, ChosenAction& chosen);    // count, list, export
void AddShowCommand(CLI::App& favo, ChosenAction& chosen);     // show
void AddAddCommand(CLI::App& favo, ChosenAction& chosen);      // add
void AddSetCommand(CLI::App& favo, ChosenAction& chosen);      // set
void AddMoveCommand(CLI::App& favo, ChosenAction& chosen);     // move
void AddRemoveCommand(CLI::App& favo, ChosenAction& chosen);   // remove
void AddClearCommand(CLI::App& favo, ChosenAction& chosen);    // clear
void AddImportCommand(CLI::App& favo, ChosenAction& chosen);   // import
void AddCopyCommand(CLI::App& favo, ChosenAction& chosen);     // copy
void AddLockCommand(CLI::App& favo, ChosenAction& chosen);     // lock
void AddCheckCommand(CLI::App& favo, ChosenAction& chosen);    // check
void AddRepairCommand(CLI::App& favo, ChosenAction& chosen);   // repair
void AddBackupsCommand(CLI::App& favo, ChosenAction& chosen);  // backups
void AddWatchCommand(CLI::App& favo, ChosenAction& chosen);    // watch
