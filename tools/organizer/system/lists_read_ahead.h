// The two lists' keys read on threads of their own, one a list, while the window is being
// made: at start-up the registry's answers for the 99 entries of each list and the making of
// the window's controls then overlap instead of following each other, and so do the two
// lists' reads, whose calls the registry answers while the other thread waits for its own.
// Each list can be taken as soon as it is read, while the other one still is.
#pragma once
#include <windows.h>

#include <exception>
#include <optional>

#include "core/list_registry.h"

class ListsReadAhead {
public:
    // Starts reading, each list once `after` is set (at most ChangeListener::kArmingWaitMs
    // later), or at once without it: the window's change listener watching, so that a change
    // made while a list is read is told.
    explicit ListsReadAhead(HANDLE after = nullptr);
    ~ListsReadAhead();  // waits for the reading to end
    ListsReadAhead(const ListsReadAhead&) = delete;
    ListsReadAhead& operator=(const ListsReadAhead&) = delete;

    // What ReadStoredKey gave for the key of `list` (FAVO_LIST_MAIN or FAVO_LIST_OTHER), or
    // throws what it threw; waits for the reading. Read here and now when no thread could start.
    std::optional<StoredKey> Take(int list);

private:
    struct Read {
        int list = 0;
        HANDLE after = nullptr;
        HANDLE thread = nullptr;  // null: read by Take itself
        std::optional<StoredKey> key;
        std::exception_ptr failure;
    };
    static DWORD WINAPI ReadOne(void* read);
    static void ReadInto(Read& read);
    Read reads_[2];
};
