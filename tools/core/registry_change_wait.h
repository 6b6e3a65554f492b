// An event that the registry sets at the first change below an open key, in the key itself or
// any key beneath it, by any process: armed when this is made, so that a change made after
// that is never missed. The thread that makes it must outlive its use: the registry ends the
// watch when the thread that asked for it ends.
#pragma once
#include <windows.h>

class RegistryChangeWait {
public:
    // `changes`: REG_NOTIFY_CHANGE_LAST_SET (a value set or deleted), with
    // REG_NOTIFY_CHANGE_NAME for keys made or deleted too.
    RegistryChangeWait(HKEY key, DWORD changes) : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
        armed_ = event_ && RegNotifyChangeKeyValue(key, TRUE, changes, event_, TRUE) == ERROR_SUCCESS;
    }
    ~RegistryChangeWait()
    {
        if (event_) CloseHandle(event_);
    }
    RegistryChangeWait(const RegistryChangeWait&) = delete;
    RegistryChangeWait& operator=(const RegistryChangeWait&) = delete;

    // True once something changed; always when the registry could not be watched.
    bool Woken() const { return !armed_ || WaitForSingleObject(event_, 0) == WAIT_OBJECT_0; }

private:
    HANDLE event_;
    bool armed_ = false;
};
