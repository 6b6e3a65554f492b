// A point where favo or the organizer waits for the test (the core's PauseForTest): the
// programs started while a TestPause stands set the event NAME-paused when they reach the
// point, and go on once the test says so (or after ten minutes at the latest). Another
// program's write made meanwhile meets the program there on every run, however busy the
// machine.
#pragma once
#include <windows.h>

#include <string>

class TestPause {
public:
    // Makes the two events and names them and the point to the programs started from now on.
    explicit TestPause(const char* point);
    // Lets a paused program go on, and names the point to no program started later.
    ~TestPause();
    TestPause(const TestPause&) = delete;
    TestPause& operator=(const TestPause&) = delete;

    // Programs started from now on do not pause.
    void StopNaming();
    // True once a program has reached the point; false after four minutes.
    bool WaitUntilPaused();
    // Every program at the point, and every one reaching it later, goes on.
    void GoOn();

private:
    HANDLE paused_ = nullptr, go_ = nullptr;
};
