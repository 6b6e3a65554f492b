// The tools' use of Quentil.dll: the six exports, wrapped for UTF-8 entries. The library
// answers 1 or 0; the reasons the core gives are inferred here from what can be observed.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "entry.h"

struct ListRead {
    std::vector<FavoEntry> entries;  // numbers 1..count that could be read, in order
    std::vector<long> unreadable;    // numbers within 1..count that could not
};

long CountEntries(int list);
ListRead ReadList(int list);
// Entry `number` (1..count), or nullopt when the library cannot read it.
std::optional<FavoEntry> ReadEntry(int list, long number);

enum class AddResult { added, listFull, refused };
struct AddOutcome {
    AddResult result;
    long number;  // the number the library gave the entry (count + 1)
};
// Needs the write lock.
AddOutcome AddEntry(int list, const FavoEntry& entry);

// Deletes every entry (needs the write lock); true when the list is empty afterwards,
// which an empty list already is.
bool ClearList(int list);

// The write lock, taken through the library; given back when this goes away. A refused
// Take means another program holds it. Taken with a program's name, it also leaves the holder
// note (holder_note.h), and takes it away again before it gives the lock back, so that no
// note names this process while another holds the lock.
class WriteLock {
public:
    WriteLock() = default;
    ~WriteLock();
    bool Take();
    bool Take(const std::string& program, const std::string& command);
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    bool taken() const { return taken_; }

private:
    bool taken_ = false;
    bool noted_ = false;
};
