// A thread that waits for changes to the lists (ListChangeWait) and posts a message to the
// window for each, so that the window reads them again while it goes on answering the user.
#pragma once
#include <windows.h>

class ChangeListener {
public:
    // Posts `message` to `window` after each change, from the moment this returns.
    ChangeListener(HWND window, UINT message);
    ~ChangeListener();  // stops the thread and waits for it
    ChangeListener(const ChangeListener&) = delete;
    ChangeListener& operator=(const ChangeListener&) = delete;

private:
    static DWORD WINAPI Listen(void* self);
    HWND window_;
    UINT message_;
    HANDLE stop_ = nullptr;
    HANDLE armed_ = nullptr;
    HANDLE thread_ = nullptr;
};
