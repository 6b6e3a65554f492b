#include "system/lists_read_ahead.h"

#include "Quentil.h"

namespace {
int Slot(int list)
{
    return list == FAVO_LIST_OTHER ? 1 : 0;
}
}  // namespace

ListsReadAhead::ListsReadAhead()
{
    for (HANDLE& read : read_) read = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, ReadBoth, this, 0, nullptr);
}

ListsReadAhead::~ListsReadAhead()
{
    if (thread_) {
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
    }
    for (HANDLE read : read_)
        if (read) CloseHandle(read);
}

ListsReadAhead::Read ListsReadAhead::ReadOne(int list)
{
    Read read;
    try {
        read.key = ReadStoredKey(ListKeyPath(list));
    } catch (...) {
        // Handed to the window's thread, which reports it as it would a failure of its own read.
        read.failure = std::current_exception();
    }
    return read;
}

DWORD WINAPI ListsReadAhead::ReadBoth(void* self)
{
    auto* ahead = static_cast<ListsReadAhead*>(self);
    for (int list : {FAVO_LIST_MAIN, FAVO_LIST_OTHER}) {
        ahead->reads_[Slot(list)] = ReadOne(list);
        if (HANDLE read = ahead->read_[Slot(list)]) SetEvent(read);
    }
    return 0;
}

std::optional<StoredKey> ListsReadAhead::Take(int list)
{
    Read read;
    if (thread_) {
        // Without its event, the list is read once the thread is over.
        HANDLE over = read_[Slot(list)];
        WaitForSingleObject(over ? over : thread_, INFINITE);
        read = std::move(reads_[Slot(list)]);
    } else {
        read = ReadOne(list);
    }
    if (read.failure) std::rethrow_exception(read.failure);
    return std::move(read.key);
}
