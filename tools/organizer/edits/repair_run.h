// Repair from the window, through the core (core/list_repair.h), under the write lock.
#pragma once
#include "core/list_repair.h"
#include "edits/list_edits.h"

struct RepairRun {
    EditResult result = EditResult::lockHeld;
    RepairReport report;
};
// Takes the write lock and repairs; lockHeld, changing nothing, while another program holds it.
// Throws FavoFailure when the registry refuses a change.
RepairRun RunRepair(int list, bool removeForeign);
