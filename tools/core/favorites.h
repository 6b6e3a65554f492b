// The lists as the library's six exports give them, with entries in UTF-8. Counting and
// reading make the library's own registry calls here, so that a program that only reads
// never loads Quentil.dll (quentil_library.h); adding, clearing and the lock go through it.
// The library answers 1 or 0; the reasons given are inferred here from what can be observed.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "entry.h"

struct ListRead {
    std::vector<FavoEntry> entries;  // numbers 1..count that could be read, in order
    std::vector<long> unreadable;    // numbers within 1..count that could not
};

// As GetFavoCount counts: the list key's subkeys, 0 when it cannot be opened.
long CountEntries(int list);
ListRead ReadList(int list);
// Entry `number` (1..count) as GetFavoData reads it, or nullopt when it cannot: the list key
// or the entry key cannot be opened, or the number lies outside 0..99.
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
