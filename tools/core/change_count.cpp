/*
 * Lets tests refuse a change, kill the process or pause it at a chosen moment; each hook reads its
 * environment variables once, at its first call.
 */
#include "change_count.h"

#include <cstdlib>
#include <string>

#include "failure.h"

namespace {
long FromEnvironment(const char* name)
{
    const char* limit = std::getenv(name);
    // Non-numeric text also gives 0, which leaves the hook off.
    return limit ? std::atol(limit) : 0L;
}
}  // namespace

void BeforeChange()
{
    static long left = FromEnvironment("FAVO_FAIL_AT_CHANGE");
    // With 3, the third call reaches 0 and throws; left then stays 0, so later changes pass.
    if (left > 0 && --left == 0)
        throw CoreFailure(FailureKind::failed, "a change was refused (FAVO_FAIL_AT_CHANGE)");
}

void CountChange()
{
    static long left = FromEnvironment("FAVO_STOP_AFTER_CHANGES");
    // No destructors or exit handlers run, so nothing tidies up the half-done edit.
    if (left > 0 && --left == 0) TerminateProcess(GetCurrentProcess(), kStoppedForTestExitCode);
}

void PauseForTest(const char* point)
{
    static const char* wanted = std::getenv("FAVO_PAUSE_AT");
    static const char* events = std::getenv("FAVO_PAUSE_EVENTS");
    if (!wanted || !events || std::string(wanted) != point) return;
    HANDLE paused = OpenEventA(EVENT_MODIFY_STATE, FALSE, (std::string(events) + "-paused").c_str());
    HANDLE go = OpenEventA(SYNCHRONIZE, FALSE, (std::string(events) + "-go").c_str());
    if (paused) SetEvent(paused);
    // If the go event could not be opened, execution continues at once.
    if (go) WaitForSingleObject(go, 10 * 60 * 1000);
    for (HANDLE event : {paused, go})
        if (event) CloseHandle(event);
}
