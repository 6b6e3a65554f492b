/*
 * Runs a thread that turns each reported list change into a posted window message. Two
 * manual-reset events tie it to its owner: armed_ tells the constructor that the wait exists, and
 * stop_ ends the loop.
 */
#include "change_listener.h"

#include "core/list_change_wait.h"

ChangeListener::ChangeListener(HWND window, UINT message)
    : window_(window), message_(message), stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      armed_(CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
    thread_ = CreateThread(nullptr, 0, Listen, this, 0, nullptr);
    // The wait belongs to the thread; a change made before it is armed would go unseen.
    if (thread_ && armed_) WaitForSingleObject(armed_, 5000);
}

ChangeListener::~ChangeListener()
{
    if (thread_) {
        SetEvent(stop_);
        // The thread uses this object and its events, so it must have ended before the handles are
        // closed.
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
    }
    if (armed_) CloseHandle(armed_);
    if (stop_) CloseHandle(stop_);
}

DWORD WINAPI ChangeListener::Listen(void* self)
{
    auto* listener = static_cast<ChangeListener*>(self);
    ListChangeWait wait;
    SetEvent(listener->armed_);
    while (wait.Wait(listener->stop_, INFINITE) == ListChangeWait::Woken::changed)
        PostMessageW(listener->window_, listener->message_, 0, 0);
    return 0;
}
