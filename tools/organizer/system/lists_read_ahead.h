// The two lists' keys read on a thread of their own while the window is being made: at
// start-up the registry's answers for the 99 entries of each list and the making of the
// window's controls then overlap instead of following each other. The main list is read
// first and can be taken as soon as it is read, while the other one still is.
#pragma once
#include <windows.h>

#include <exception>
#include <optional>

#include "core/list_registry.h"

class ListsReadAhead {
public:
    ListsReadAhead();   // starts reading
    ~ListsReadAhead();  // waits for the reading to end
    ListsReadAhead(const ListsReadAhead&) = delete;
    ListsReadAhead& operator=(const ListsReadAhead&) = delete;

    // What ReadStoredKey gave for the key of `list` (FAVO_LIST_MAIN or FAVO_LIST_OTHER), or
    // throws what it threw; waits for the reading. Read here and now when no thread could start.
    std::optional<StoredKey> Take(int list);

private:
    static DWORD WINAPI ReadBoth(void* self);
    struct Read {
        std::optional<StoredKey> key;
        std::exception_ptr failure;
    };
    static Read ReadOne(int list);
    Read reads_[2];
    HANDLE read_[2] = {nullptr, nullptr};  // set when that list's read is over
    HANDLE thread_ = nullptr;
};
