#include "platform/process_guard.h"

namespace {
LONG volatile g_guardTaken = 0;
}

ProcessGuard::ProcessGuard() noexcept
{
    // Holders only make a few registry calls, so yielding is enough; Sleep(1) lets a
    // lower-priority holder run.
    for (unsigned spins = 0; InterlockedCompareExchange(&g_guardTaken, 1, 0) != 0; ++spins)
        Sleep(spins < 16 ? 0 : 1);
}

ProcessGuard::~ProcessGuard()
{
    InterlockedExchange(&g_guardTaken, 0);
}
