// Who holds the write lock, when it is a program built on this core: the library's lock says
// only that someone holds it, so a front end that takes it leaves a note (its name, process
// id and command) in a small named shared memory of its session, and one that waits reads
// it. Any other holder, or one in another session, leaves none.
#pragma once
#include <string>

// Called once the lock is taken; the note lasts until this process ends (or the next note).
void LeaveHolderNote(const std::string& program, const std::string& command);
// Takes this process's note back, for a front end that goes on running once it gave the lock
// back (the organizer): a note left behind would name it while another program holds the lock.
void ClearHolderNote();
// "favo (process 1234): import main list.json --hold", or "" when there is no note.
std::string ReadHolderNote();
