#include "change_count.h"

#include <cstdlib>

void CountChange()
{
    static long left = [] {
        const char* limit = std::getenv("FAVO_STOP_AFTER_CHANGES");
        return limit ? std::atol(limit) : 0L;
    }();
    if (left > 0 && --left == 0) TerminateProcess(GetCurrentProcess(), kStoppedForTestExitCode);
}
