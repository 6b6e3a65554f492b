// favo as the core's front end: the holder note gives favo's own command line, warnings go
// to standard error as "favo: warning: ...", and a wait for the write lock says so on one
// line of standard error (naming the holder when it is a program that left a note),
// rewritten in place on a console as the time runs down, written once to a pipe or file.
#pragma once
#include "core/front_end.h"

const FrontEnd& ConsoleFrontEnd();
