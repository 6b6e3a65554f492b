// What every writing command takes on its command line: --wait SECONDS and --hold.
#pragma once
#include <CLI/CLI.hpp>

#include <string>

struct WriteOptions {
    std::string wait = "0";
    bool hold = false;
};
void AddWriteOptions(CLI::App* command, WriteOptions& options);
// The --wait seconds, checked: throws FavoFailure (usage) for a word that is not one.
long WaitSeconds(const WriteOptions& options);

// What --hold does once the writing is done.
void HoldLockIfAsked(bool hold);
