// Repair is favo's: the organizer runs "favo repair LIST" (favo.exe beside it), which saves
// the list key to a backup file first, marks each entry while it moves it, and says where the
// backup is and how to put it back. Its words are shown as favo gives them.
#pragma once
#include <string>

struct RepairRun {
    bool started = false;
    unsigned long exitCode = 0;  // favo's: 0 repaired or nothing to repair, 3 lock held, ...
    std::wstring output;         // what it wrote, standard output then standard error
};

RepairRun RunFavoRepair(int list);
