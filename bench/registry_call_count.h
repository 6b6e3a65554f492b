// Counts the registry calls a module makes: every import of ADVAPI32.dll whose name begins
// with "Reg", and of ntdll.dll whose name is Nt...Key..., is pointed, in the module's import table, at a small thunk that adds one to a
// counter and jumps on to the function. It changes no argument and no result, so it counts
// any signature, and it sees the calls of the code that was built here (the program and
// Quentil.dll), not those that Windows' own DLLs make on their own account.
#pragma once
#include <windows.h>

// Counts the calls of `module` from now on; false when its import table cannot be changed.
bool CountRegistryCallsOf(HMODULE module);
// The calls counted so far, by every module counted.
unsigned long RegistryCallsCounted();
