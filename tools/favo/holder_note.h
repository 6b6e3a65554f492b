// Who holds the write lock, when it is a favo: the library's lock says only that someone
// holds it, so a favo that takes it leaves a note (its process id and command) in a small
// named shared memory of its session, and a favo that waits reads it. A holder that is not
// favo, or runs in another session, leaves none.
#pragma once
#include <string>

// Called once the lock is taken; the note lasts until this process ends.
void LeaveHolderNote();
// "favo (process 1234): import main list.json --hold", or "" when there is no note.
std::string ReadHolderNote();
