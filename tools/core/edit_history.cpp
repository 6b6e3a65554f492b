#include "edit_history.h"

#include "list_edit.h"

void EditHistory::Add(HistoryStep step)
{
    undo_.push_back(std::move(step));
    redo_.clear();
}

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

HistoryStep StepOfEdit(int list, const std::string& what, const std::string& backup, std::vector<FavoEntry> found)
{
    HistoryStep step;
    step.list = list;
    step.what = what;
    step.backup = backup;
    step.found = std::move(found);
    step.leftKey = ReadStoredKey(ListKeyPath(list));
    // As ReadListForEdit reads them, from the same one read of the key.
    if (step.leftKey) step.left = EntriesAsLibraryReadsThem(*step.leftKey);
    return step;
}

HistoryStep TakeBack(const HistoryStep& step, const std::string& command, const FrontEnd& frontEnd)
{
    std::string listName = ListName(step.list);
    std::optional<StoredKey> now = ReadStoredKey(ListKeyPath(step.list));
    bool asLeft = now.has_value() == step.leftKey.has_value() && (!now || SameStoredKey(*now, *step.leftKey));
    std::string backup;
    std::vector<FavoEntry> found;
    std::vector<ListChange> kept;
    TakenBack taken;
    if (asLeft) {
        // The rows it moves back, for the step that takes this one back in turn.
        taken = WithEditTakenBack(step.found, step.left, step.left, step.moved);
        backup = RestoreList(step.list, listName, step.backup, frontEnd);
        found = step.left;
    } else {
        ListForEdit before = ReadListForEdit(step.list, listName, command, true);
        taken = WithEditTakenBack(step.found, step.left, before.entries, step.moved);
        kept = ChangesBetween(step.left, before.entries);
        backup = RewriteList(step.list, listName, command, before, taken.entries, frontEnd);
        found = std::move(before.entries);
    }
    HistoryStep reverse = StepOfEdit(step.list, step.what, backup, std::move(found));
    reverse.moved = std::move(taken.movedRows);
    reverse.keptChanges = std::move(kept);
    // Taking it back in turn is the same edit again, so it keeps the same words.
    reverse.command = step.command;
    reverse.subject = step.subject;
    return reverse;
}

std::vector<std::string> EditHistory::Backups() const
{
    std::vector<std::string> backups;
    for (const auto* steps : {&undo_, &redo_})
        for (const HistoryStep& step : *steps) backups.push_back(step.backup);
    return backups;
}
