#include "edit_history.h"

#include "change_count.h"
#include "list_edit.h"

void EditHistory::Add(HistoryStep step)
{
    undo_.push_back(std::move(step));
    redo_.clear();
}

// The pointer leads into the vector, so use it only until the history next changes.
const HistoryStep* EditHistory::NextUndo() const
{
    return undo_.empty() ? nullptr : &undo_.back();
}

const HistoryStep* EditHistory::NextRedo() const
{
    return redo_.empty() ? nullptr : &redo_.back();
}

void EditHistory::Undone(HistoryStep reverse)
{
    if (!undo_.empty()) undo_.pop_back();
    redo_.push_back(std::move(reverse));
}

void EditHistory::Redone(HistoryStep reverse)
{
    if (!redo_.empty()) redo_.pop_back();
    undo_.push_back(std::move(reverse));
}

void EditHistory::DropNextUndo()
{
    if (!undo_.empty()) undo_.pop_back();
}

void EditHistory::DropNextRedo()
{
    if (!redo_.empty()) redo_.pop_back();
}

HistoryStep TakeBack(const HistoryStep& step, const std::string& command, const FrontEnd& frontEnd)
{
    const ListRef list = ListRefOf(step.list);
    // The one read before the change: the step that takes this one back in turn is made from
    // it and from the read back that the write itself makes, so that a write of another
    // program that comes after that read back is never taken for this edit's own.
    std::optional<StoredKey> now = ReadStoredKey(list.keyPath);
    bool asLeft = now.has_value() == step.leftKey.has_value() && (!now || SameStoredKey(*now, *step.leftKey));
    WrittenList written;
    std::vector<FavoEntry> found;
    std::vector<ListChange> kept;
    TakenBack taken;
    if (asLeft) {
        // The rows it moves back, for the step that takes this one back in turn.
        taken = WithEditTakenBack(step.found, step.left, step.left, step.moved);
        written = RestoreListFrom(list, step.backup, ReadBackupForRestore(list, step.backup), frontEnd, command, now);
        found = step.left;
    } else {
        ListForEdit before = ListForEditOf(list, command, std::move(now));
        taken = WithEditTakenBack(step.found, step.left, before.entries, step.moved);
        kept = ChangesBetween(step.left, before.entries);
        written = WriteList(list, command, before, taken.entries, frontEnd);
        found = std::move(before.entries);
    }
    PauseForTest("after-take-back");
    HistoryStep reverse;
    reverse.list = step.list;
    reverse.what = step.what;
    reverse.backup = std::move(written.backup);
    reverse.found = std::move(found);
    reverse.leftKey = std::move(written.key);
    // As ReadListForEdit reads them, from the same one read of the key.
    if (reverse.leftKey) reverse.left = EntriesAsLibraryReadsThem(*reverse.leftKey);
    reverse.moved = std::move(taken.movedRows);
    reverse.touched = std::move(taken.touchedRows);
    reverse.keptChanges = std::move(kept);
    // Taking it back in turn is the same edit again, so it keeps the same words.
    reverse.command = step.command;
    reverse.subject = step.subject;
    return reverse;
}

std::vector<std::string> EditHistory::Backups() const
{
    std::vector<std::string> backups;
    // Redo steps count too, since taking one back may restore its backup.
    for (const auto* steps : {&undo_, &redo_})
        for (const HistoryStep& step : *steps) backups.push_back(step.backup);
    return backups;
}
