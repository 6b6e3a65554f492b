// Who holds the write lock, when it is a program built on this core: the library's lock says
// only that someone holds it, so a front end that takes it leaves a note (its name, process
// id and command) in a small named shared memory of its session, and one that waits reads
// it. Any other holder, or one in another session, leaves none.
#pragma once
#include <string>

// The lock's owner (WriteLock, favorites.h) leaves the note once it has the lock, and takes it
// back before it gives the lock back: a note left behind would name this process while another
// program holds the lock. Only this process's own note is taken back.
void LeaveHolderNote(const std::string& program, const std::string& command);
void ClearHolderNote();
// "favo (process 1234): import main list.json --hold", or "" when there is no note.
std::string ReadHolderNote();
