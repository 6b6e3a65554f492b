/*
 * Runs the core's repair of one list inside the write lock; the lambda fills the report, and the
 * lock call's result becomes the refusal.
 */
#include "edits/repair_run.h"

#include "core/front_end.h"
#include "core/list_transaction.h"

RepairRun RunRepair(int list, bool removeForeign)
{
    RepairRun run;
    FrontEnd frontEnd;
    frontEnd.program = "FavoOrganizer";
    frontEnd.command = "repair list " + ListName(list);
    run.refused = RunUnderWriteLock(0, frontEnd, [&] {
        run.report = RepairList(list, ListName(list), removeForeign, frontEnd);
    });
    return run;
}
