// The organizer's edits, all through the tools' core (list_edit.h): each one takes the write
// lock once, reads the list whole, changes it, and has the core write it back, which saves
// the list key in a backup file first and marks the list while it writes, so that a kill at
// any point loses nothing. That file is the way back: Undo has the core restore it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/entry.h"
#include "core/list_registry.h"
#include "entry_changes.h"

struct ListEdit {
    int list = 1;
    std::string command;  // one word for the core's mark and backup name: "remove", "undo"
    std::wstring what;    // in the user's words, for messages and the holder note
    // From the entries read under the lock to those to write; throws FavoFailure to refuse.
    std::function<ChangedList(const std::vector<FavoEntry>& before)> change;
    std::string restore;  // or, for Undo: the backup to put back
};

enum class EditResult { done, lockHeld };

struct EditOutcome {
    EditResult result = EditResult::lockHeld;
    std::string backup;                 // the list as it was, for Undo
    int select = -1;                    // the row to select
    std::vector<int> selectMore;        // rows selected with it
    std::vector<std::string> warnings;  // texts that will not read back as given
};

// Throws FavoFailure when the core refuses or fails; its message says what changed.
EditOutcome RunEdit(const ListEdit& edit);

// The edit that puts back the list that `backup` (from RunEdit) holds.
ListEdit UndoEdit(int list, const std::string& backup, const std::wstring& what);
// The edit that appends the entries of a JSON file of favo's form, or with `replace` puts
// them in place of the list's.
ListEdit ImportEdit(int list, const std::wstring& file, bool replace = false);
// Writes the entries into a JSON file of favo's form, replacing it.
void ExportEntries(const std::vector<FavoEntry>& entries, const std::wstring& file);
