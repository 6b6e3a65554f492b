// CLI11's refusals of a command line as sentences for support staff: "LIST is main (or 1) or
// other (or 2), not \"MAIN\"." for "LIST: MAIN not in {main,other,1,2}", "--name was given 2
// times; give it once." for "--name: At Most 1 required but received 2".
#pragma once
#include <CLI/CLI.hpp>

#include <string>

std::string ParseErrorSentence(const CLI::ParseError& error);
