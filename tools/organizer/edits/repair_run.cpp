#include "edits/repair_run.h"

#include "core/failure.h"
#include "core/favorites.h"
#include "core/front_end.h"
#include "core/holder_note.h"
#include "core/writing.h"

RepairRun RunRepair(int list, bool removeForeign)
{
    RepairRun run;
    FrontEnd frontEnd;
    frontEnd.program = "FavoOrganizer";
    frontEnd.command = "repair list " + ListName(list);
    WriteLock lock;
    struct NoteTakenBack {
        ~NoteTakenBack() { ClearHolderNote(); }
    } noteTakenBack;  // before the lock goes, as for every edit
    try {
        TakeWriteLock(lock, 0, frontEnd);
    } catch (const FavoFailure& failure) {
        if (failure.code == kExitLockHeld) return run;
        throw;
    }
    run.report = RepairList(list, ListName(list), removeForeign, frontEnd);
    run.result = EditResult::done;
    return run;
}
