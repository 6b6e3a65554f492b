#include "change_count.h"

#include <cstdlib>
#include <string>

#include "failure.h"

namespace {
long FromEnvironment(const char* name)
{
    const char* limit = std::getenv(name);
    return limit ? std::atol(limit) : 0L;
}
}  // namespace

void BeforeChange()
{
    static long left = FromEnvironment("FAVO_FAIL_AT_CHANGE");
    if (left > 0 && --left == 0)
        throw FavoFailure(kExitFailed, "a change was refused (FAVO_FAIL_AT_CHANGE)");
}

void CountChange()
{
    static long left = FromEnvironment("FAVO_STOP_AFTER_CHANGES");
    if (left > 0 && --left == 0) TerminateProcess(GetCurrentProcess(), kStoppedForTestExitCode);
}
