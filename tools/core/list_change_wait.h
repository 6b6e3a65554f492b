// Waiting, without polling, until something changes below the lists' key: the registry
// signals an event for every key created or deleted and every value set beneath the key above
// it, in any process. The organizer's window and favo watch both wait here and then read the lists
// again; a wake-up that changed neither list is theirs to ignore.
#pragma once
#include <windows.h>

class ListChangeWait {
public:
    enum class Woken { changed, stopped, timedOut, failed };

    // Arms the wait at once: a change made after this returns is never missed.
    ListChangeWait();
    ~ListChangeWait();
    ListChangeWait(const ListChangeWait&) = delete;
    ListChangeWait& operator=(const ListChangeWait&) = delete;

    // False when the registry cannot be watched (no event, no key to watch).
    bool armed() const { return changed_ && watched_; }

    // Until a change, until `stop` (may be null) is signalled, or until timeoutMs pass
    // (INFINITE for no end). Arms itself again before it reports a change. Call it from the
    // thread that made this object: the registry ends a wait when the thread that asked for
    // it ends.
    Woken Wait(HANDLE stop, DWORD timeoutMs);

private:
    void Arm();
    HANDLE changed_ = nullptr;
    HKEY watched_ = nullptr;  // owned
};
