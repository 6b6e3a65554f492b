// A test can stop favo after its Nth change, as a crash or a kill would, to show that what a
// stopped command leaves loses nothing: with FAVO_STOP_AFTER_CHANGES=N in its environment,
// favo ends abruptly after its Nth change with kStoppedForTestExitCode. Every change to a list
// counts, made through the library (one call) or straight to the registry (one value or key).
#pragma once
#include <windows.h>

inline constexpr UINT kStoppedForTestExitCode = 86;

void CountChange();
