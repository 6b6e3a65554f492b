#include "system/lists_read_ahead.h"

#include "Quentil.h"
#include "system/change_listener.h"

namespace {
int Slot(int list)
{
    return list == FAVO_LIST_OTHER ? 1 : 0;
}
}  // namespace

ListsReadAhead::ListsReadAhead(HANDLE after)
{
    for (int list : {FAVO_LIST_MAIN, FAVO_LIST_OTHER}) {
        Read& read = reads_[Slot(list)];
        read.list = list;
        read.after = after;
        read.thread = CreateThread(nullptr, 0, ReadOne, &read, 0, nullptr);
    }
}

ListsReadAhead::~ListsReadAhead()
{
    for (Read& read : reads_)
        if (read.thread) {
            WaitForSingleObject(read.thread, INFINITE);
            CloseHandle(read.thread);
        }
}

void ListsReadAhead::ReadInto(Read& read)
{
    if (read.after) WaitForSingleObject(read.after, ChangeListener::kArmingWaitMs);
    read.key.reset();  // a list taken again is read again, its earlier read or failure gone
    read.failure = nullptr;
    try {
        read.key = ReadStoredKey(ListKeyPath(read.list));
    } catch (...) {
        // Handed to the window's thread, which reports it as it would a failure of its own read.
        read.failure = std::current_exception();
    }
}

DWORD WINAPI ListsReadAhead::ReadOne(void* read)
{
    ReadInto(*static_cast<Read*>(read));
    return 0;
}

std::optional<StoredKey> ListsReadAhead::Take(int list)
{
    Read& read = reads_[Slot(list)];
    if (read.thread) {
        WaitForSingleObject(read.thread, INFINITE);
        CloseHandle(read.thread);
        read.thread = nullptr;
    } else {
        ReadInto(read);
    }
    if (read.failure) std::rethrow_exception(read.failure);
    return std::move(read.key);
}
