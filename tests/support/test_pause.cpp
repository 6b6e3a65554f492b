#include "test_pause.h"

namespace {
constexpr DWORD kPauseWaitMs = 4 * 60 * 1000;
}  // namespace

TestPause::TestPause(const char* point)
{
    // A pair of events of its own, which no program of an earlier pause still holds open;
    // manual reset, so that GoOn lets every later pause pass.
    static int made = 0;
    std::string events = "favo-pause-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++made);
    paused_ = CreateEventA(nullptr, TRUE, FALSE, (events + "-paused").c_str());
    go_ = CreateEventA(nullptr, TRUE, FALSE, (events + "-go").c_str());
    SetEnvironmentVariableA("FAVO_PAUSE_AT", point);
    SetEnvironmentVariableA("FAVO_PAUSE_EVENTS", events.c_str());
}

TestPause::~TestPause()
{
    StopNaming();
    GoOn();
    CloseHandle(paused_);
    CloseHandle(go_);
}

void TestPause::StopNaming()
{
    SetEnvironmentVariableA("FAVO_PAUSE_AT", nullptr);
    SetEnvironmentVariableA("FAVO_PAUSE_EVENTS", nullptr);
}

bool TestPause::WaitUntilPaused()
{
    return WaitForSingleObject(paused_, kPauseWaitMs) == WAIT_OBJECT_0;
}

void TestPause::GoOn()
{
    SetEvent(go_);
}
