// The one call that runs an edit of a list from start to end, for every front end: it takes
// the write lock (or reports it held, or waits for it as asked), reads the list, has the
// edit's change made from what it read, checks that the list is still as it was read, backs it
// up, marks it, writes it entry by entry, reads it back and compares, and gives the step that
// the undo history keeps (list_edit.h has the steps). Its outcome is a plain record: done,
// with the step, the list as read back and the warnings; or refused, with a kind and its facts
// (edit_refusal.h), having changed nothing unless the facts say so.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "edit_history.h"
#include "edit_refusal.h"
#include "entry.h"
#include "front_end.h"
#include "list_changes.h"
#include "list_ref.h"

enum class EditAction {
    rewrite,   // `change` makes the new list from the one read
    append,    // `entries` go after those the list holds: no backup, nothing else rewritten
    restore,   // the list key becomes what the backup `file` holds
    takeBack,  // `step` is undone (or redone)
};

struct EditRequest {
    ListRef list;
    EditAction action = EditAction::rewrite;
    // The edit's own words: in the mark after the front end's program ("set", "import
    // --replace"), the first word in the backup's file name.
    std::string command;
    long waitSeconds = 0;  // for the lock; 0: refused at once while another program holds it
    std::function<ChangedList(const std::vector<FavoEntry>& before)> change;  // may throw EditRefused
    bool writesBack = true;  // the list's own entries are written back: texts the code page changes refuse it
    bool warn = true;        // warn of texts of the new list that will not read back as given
    std::vector<FavoEntry> entries;  // append: these, or those `readEntries` reads under the lock
    std::function<std::vector<FavoEntry>()> readEntries;
    // append: the warnings' `from` (TextWarning), the front end's name for where the entries come
    // from; empty: each is the new entry
    std::string entriesFrom;
    std::string file;                // restore
    std::optional<HistoryStep> step; // takeBack
    // For the step of a rewrite: the edit in its user's words, and what it acted on.
    std::string what;
    std::vector<std::optional<std::string>> subject;
    // Under the lock once the edit is done (or found nothing to do), just before the lock is
    // given back, with the outcome so far: a front end that says it is done and then keeps
    // the lock a while on request (favo --hold).
    std::function<void(const struct EditOutcome&)> whileLocked;
};

struct EditOutcome {
    bool done = false;
    EditRefusal refusal;  // when not done
    bool changed = false; // done, and something was written (a rewrite that changes nothing writes nothing)
    HistoryStep step;     // found, the backup, and the list as read back (leftKey, left)
    int select = -1;      // the change's rows to select afterwards (ChangedList)
    std::vector<int> selectMore;
    std::vector<TextWarning> warnings;  // also handed to the front end's `warn` as they come
    std::vector<std::string> dropped;   // restore: entries of the list as it was that the backup lacks
    long lastNumber = 0;  // append: the last entry's number
    long count = 0;       // append: the entries the list holds afterwards
};

EditOutcome RunEdit(const EditRequest& request, const FrontEnd& frontEnd);

// Other work under the write lock (repair, the pruning of backups), with the same lock rule:
// nullopt once `work` has run; the refusal (lockHeld) when the lock could not be had, or
// any refusal `work` throws.
std::optional<EditRefusal> RunUnderWriteLock(long waitSeconds, const FrontEnd& frontEnd,
                                             const std::function<void()>& work);
