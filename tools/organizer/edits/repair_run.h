// Repair from the window, through the core (core/list_repair.h), under the write lock.
#pragma once
#include <optional>

#include "core/edit_refusal.h"
#include "core/list_repair.h"

struct RepairRun {
    std::optional<EditRefusal> refused;  // lockHeld, changing nothing, while another program holds it
    RepairReport report;
};
// Takes the write lock and repairs. Throws CoreFailure when the registry refuses a change.
RepairRun RunRepair(int list, bool removeForeign);
