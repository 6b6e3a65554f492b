// A process-local mutual exclusion that needs no initialisation, so the module entry can
// stay empty: a statically zeroed flag, taken with an interlocked exchange.
#pragma once
#include <windows.h>

class ProcessGuard {
public:
    ProcessGuard() noexcept;
    ~ProcessGuard();
    ProcessGuard(const ProcessGuard&) = delete;
    ProcessGuard& operator=(const ProcessGuard&) = delete;
};
