#include "system/change_listener.h"

#include "core/list_change_wait.h"

ChangeListener::ChangeListener(HWND window, UINT message) : ChangeListener()
{
    SendTo(window, message);
}

ChangeListener::ChangeListener() : ChangeListener(Start::waitUntilWatching) {}

ChangeListener::ChangeListener(Start start)
    : stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)), armed_(CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
    InitializeCriticalSection(&guard_);
    thread_ = CreateThread(nullptr, 0, Listen, this, 0, nullptr);
    // The wait belongs to the thread; a change made before it is armed would go unseen.
    if (start == Start::waitUntilWatching && watching()) WaitForSingleObject(armed_, kArmingWaitMs);
}

ChangeListener::~ChangeListener()
{
    if (thread_) {
        SetEvent(stop_);
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
    }
    if (armed_) CloseHandle(armed_);
    if (stop_) CloseHandle(stop_);
    DeleteCriticalSection(&guard_);
}

void ChangeListener::SendTo(HWND window, UINT message)
{
    EnterCriticalSection(&guard_);
    window_ = window;
    message_ = message;
    bool missed = missed_;
    missed_ = false;
    LeaveCriticalSection(&guard_);
    if (missed) PostMessageW(window, message, 0, 0);
}

void ChangeListener::Tell()
{
    EnterCriticalSection(&guard_);
    if (window_)
        PostMessageW(window_, message_, 0, 0);
    else
        missed_ = true;
    LeaveCriticalSection(&guard_);
}

DWORD WINAPI ChangeListener::Listen(void* self)
{
    auto* listener = static_cast<ChangeListener*>(self);
    ListChangeWait wait;
    SetEvent(listener->armed_);
    while (wait.Wait(listener->stop_, INFINITE) == ListChangeWait::Woken::changed) listener->Tell();
    return 0;
}
