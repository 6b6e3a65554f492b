// The organizer's edits, all through the tools' one edit call (core/list_transaction.h): each
// one takes the write lock once, reads the list, changes it, and has the core write it back,
// which saves the list key in a backup file first and marks the list while it writes, so that
// a kill at any point loses nothing. Each edit gives its step of the history
// (core/edit_history.h), which Undo and Redo take back under the same rules.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/edit_history.h"
#include "core/entry.h"
#include "core/list_changes.h"
#include "core/list_transaction.h"

struct ListEdit {
    int list = 1;
    std::string command;  // one word for the core's mark and backup name: "remove", "undo"
    std::wstring what;    // in the user's words, for messages and the holder note
    // From the entries read under the lock to those to write; throws EditRefused to refuse.
    std::function<ChangedList(const std::vector<FavoEntry>& before)> change;
    // Or, for Undo and Redo: the step to take back.
    std::optional<HistoryStep> takeBack = std::nullopt;
    // The backups of the window's Undo and Redo steps, which the pruning after the edit keeps.
    std::vector<std::string> backupsInUse = {};
    // What it acts on, kept in its step of the history for the Undo and Redo items' words.
    std::vector<std::optional<std::string>> subject = {};
    // The entries of the list it acts on, as the window showed them: a refusal for want of one
    // can then say which edit took it away.
    std::vector<FavoEntry> acts = {};
    // The status bar's sentence once it is done, from its step ("Copied 2 entries to the
    // other list. "); none when empty.
    std::function<std::wstring(const HistoryStep& step)> done = {};
};

// The core's outcome (done with its step, or refused with a kind and its facts), never thrown.
EditOutcome RunEdit(const ListEdit& edit);

// The edit that takes `step` back: "undo" or "redo".
ListEdit TakeBackEdit(const HistoryStep& step, const std::string& command);
// The edit that appends the entries of a JSON file of favo's form, or with `replace` puts
// them in place of the list's.
ListEdit ImportEdit(int list, const std::wstring& file, bool replace = false);
// Writes the entries into a JSON file of favo's form, replacing it.
void ExportEntries(const std::vector<FavoEntry>& entries, const std::wstring& file);
