// A Windows error code as words for a message: the system's own text for it ("the pipe is being
// closed"), not its number, which tells support staff nothing.
#pragma once
#include <windows.h>

#include <string>

// The system's message for `error`, first letter lowered and without its closing full stop;
// "Windows reported an error it has no words for (code N)" when it has none.
std::string WindowsErrorText(DWORD error);
