// Quentil.dll loaded at run time, so that the benchmark can also time loading it.
#pragma once
#include <windows.h>

#include "Quentil.h"

struct QuentilCalls {
    HMODULE module;
    LONG(WINAPI* count)(LONG);
    LONG(WINAPI* read)(LONG, FavoRecord*);
    LONG(WINAPI* add)(LONG, FavoRecord*);
    LONG(WINAPI* clear)(LONG);
    LONG(WINAPI* lock)();
    LONG(WINAPI* unlock)();
};

// Path of a file beside the running program.
std::string BesideProgram(const char* fileName);
// Loads the library and finds its six exports; module is null when that fails.
QuentilCalls LoadQuentil();
