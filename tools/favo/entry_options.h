// The five text options that add and set share: --name, --cabi-path, --path, --url, --tag.
#pragma once
#include "command_line.h"

#include <array>
#include <string>

#include "core/entry.h"

struct TextOptions {
    std::array<std::string, 5> texts;
    std::array<command_line::Option*, 5> given = {};
};

// `what` ends each option's description, e.g. " (left out: no text)".
void AddTextOptions(command_line::Command* command, TextOptions& options, const std::string& what);
// The option names without dashes, in the library's order: "name", "cabi-path", ...
extern const std::array<const char*, 5> kTextOptionNames;
// Copies every text whose option was given into the entry.
void ApplyGivenTexts(const TextOptions& options, FavoEntry& entry);
bool AnyTextGiven(const TextOptions& options);
