// What the core needs from the program that calls it (favo, or any other front end): who it
// is, for the holder note, and where the core's messages go. The core prints nothing itself;
// each front end sets these callbacks to show messages its own way. One left empty drops them.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "codepage_warning.h"

struct FrontEnd {
    // The holder note names this process by them: "favo (process 1234): import main list.json".
    std::string program;  // "favo"
    std::string command;  // what it is doing, in its user's words

    // A text that will not read back as given, for the front end to word; the work goes on.
    std::function<void(const TextWarning& warning)> warn;

    // While another program holds the write lock and the core waits for it: `waiting` before
    // each new try, with the whole seconds left (the first call gives the whole wait), and
    // `waited` once when the wait is over, the lock taken or not.
    std::function<void(long secondsLeft)> waiting;
    std::function<void()> waited;

    // Before an edit's first change (list_edit.h): the list is saved in `backup`, a file that
    // RestoreList puts back exactly, so the user can undo the edit.
    std::function<void(const std::string& listName, const std::string& backup)> backupSaved;

    // After an edit, the backups its pruning deleted (backup_retention.h): their paths, and
    // their bytes together.
    std::function<void(const std::vector<std::string>& paths, unsigned long long bytes)> backupsPruned;

    // Backups the front end may still put back (the organizer's undo steps): the pruning after
    // each edit (backup_retention.h) keeps them whatever their age.
    std::vector<std::string> backupsInUse;
};

inline void Warn(const FrontEnd& frontEnd, const TextWarning& warning)
{
    if (frontEnd.warn) frontEnd.warn(warning);
}

inline void TellPruned(const FrontEnd& frontEnd, const std::vector<std::string>& paths, unsigned long long bytes)
{
    if (frontEnd.backupsPruned && !paths.empty()) frontEnd.backupsPruned(paths, bytes);
}
