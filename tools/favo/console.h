// The console side of favo: its arguments as UTF-8, and UTF-8 output that reads right
// whether a stream is a console or a pipe or file.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The program's arguments, program name first, taken from the UTF-16 command line (the
// 8-bit argv of the C runtime would already have lost what the ANSI code page lacks).
std::vector<std::string> Utf8Arguments();

// Windows passes a command line of at most 32,767 characters with its closing NUL; a longer one
// never starts the program. True when favo's is that long: a launcher may have cut it there.
bool CommandLineAtWindowsLimit();

// A write to standard output that fails is remembered, and later ones are skipped:
// OutputProblem() then says why in words ("the disk is full"), and favo must not end with 0.
// Standard error is written as well as it can be, since it is where problems are told.
void WriteOut(std::string_view utf8);
void WriteErr(std::string_view utf8);
// "" while every write to standard output has succeeded.
std::string OutputProblem();
// True when standard error is a console (not a pipe or file).
bool ErrIsConsole();

// Blocks until a line arrives on standard input or it ends.
void WaitForLineOrEndOfInput();
