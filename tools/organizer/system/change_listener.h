// A thread that waits for changes to the lists (ListChangeWait) and posts a message to the
// window for each, so that the window reads them again while it goes on answering the user.
#pragma once
#include <windows.h>

class ChangeListener {
public:
    // The longest wait for the thread to watch, beyond which a start goes on without it.
    static constexpr DWORD kArmingWaitMs = 5000;
    // Posts `message` to `window` after each change, from the moment this returns.
    ChangeListener(HWND window, UINT message);
    // Watches from the moment this returns, before there is a window to tell: the changes seen
    // until SendTo are told then, as one message.
    ChangeListener();
    // The same, without waiting for the thread to watch: what must see every change from its
    // start (a read of the lists) waits for watching() instead, while the caller goes on.
    enum class Start { waitUntilWatching, dontWait };
    explicit ChangeListener(Start start);
    // Set once the thread watches; nullptr when it never will (it could not start), so that
    // nothing waits for it.
    HANDLE watching() const { return thread_ ? armed_ : nullptr; }
    ~ChangeListener();  // stops the thread and waits for it
    ChangeListener(const ChangeListener&) = delete;
    ChangeListener& operator=(const ChangeListener&) = delete;

    // From now on the messages go to `window`, the first at once if a change came before.
    void SendTo(HWND window, UINT message);

private:
    static DWORD WINAPI Listen(void* self);
    void Tell();
    CRITICAL_SECTION guard_;  // over window_, message_ and missed_
    HWND window_ = nullptr;
    UINT message_ = 0;
    bool missed_ = false;  // a change came while there was no window to tell
    HANDLE stop_ = nullptr;
    HANDLE armed_ = nullptr;
    HANDLE thread_ = nullptr;
};
