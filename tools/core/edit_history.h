// The undo and redo history of an editor of the lists, such as the organizer's window.
//
// Each step keeps the list as its edit found it (a backup file and its entries) and as the
// edit left it (the key and its entries read back after the write). Taking a step back
// compares the list, under the write lock, with what the edit left: when they are the same
// the backup is put back exactly; when another program has changed the list since, only the
// edit itself is taken back from the list as it is now, entries placed by their identity
// (edit_reversal.h), or it is refused.
// Nothing another program wrote is ever reverted. Taking an undo back is a redo, so both
// follow the same rule.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "edit_reversal.h"
#include "entry.h"
#include "front_end.h"
#include "list_registry.h"

struct HistoryStep {
    int list = 1;
    std::string what;              // the edit in its user's words: remove entry 2 ("Charlie")
    std::string command;           // its one word: "add", "remove", "move", "import"...
    // What it acted on, for words such as "Undo Remove "Charlie"": the Names of the entries it
    // picked or added (nullopt for no text), or the file it imported; empty for the whole list.
    std::vector<std::optional<std::string>> subject;
    std::string backup;            // the list as the edit found it, a file RestoreList puts back
    std::vector<FavoEntry> found;  // its entries as the edit found them
    std::optional<StoredKey> leftKey;  // the list key as read back after the edit wrote it
    std::vector<FavoEntry> left;       // its entries as read back
    // The rows of `left` that the edit moved there (picked rows moved up, down or dragged), so
    // that taking it back moves those and not their neighbours; empty for other edits.
    std::vector<int> moved;
    // For a step made by taking another back: what another program had changed meanwhile and
    // was kept; empty when the list was as the taken-back edit left it.
    std::vector<ListChange> keptChanges;
    // For a step made by taking another back: the rows of `left` it touched (TakenBack's
    // touchedRows), which the front end selects.
    std::vector<int> touched;
};

class EditHistory {
public:
    // A new edit: what was undone can no longer be redone.
    void Add(HistoryStep step);
    // The step that Undo or Redo would take back; nullptr when there is none.
    const HistoryStep* NextUndo() const;
    const HistoryStep* NextRedo() const;
    // The next undo was taken back by `reverse`, which Redo then takes back in turn; and the
    // other way round.
    void Undone(HistoryStep reverse);
    void Redone(HistoryStep reverse);
    // The next undo (or redo) was refused because another program changed what it wrote: it
    // can never be taken back, so it goes.
    void DropNextUndo();
    void DropNextRedo();
    // The backups of every step that Undo or Redo may still take back.
    std::vector<std::string> Backups() const;

private:
    std::vector<HistoryStep> undo_, redo_;
};

// Takes `step` back, under the write lock that the caller holds, as an edit named `command`
// ("undo", "redo"); returns the step that takes this one back in turn, named as this one. The
// list is read once before and once after, as every edit reads it.
// Throws ChangedSinceEdit (edit_reversal.h), changing nothing, when another program has
// changed what the edit wrote; other failures as the core's edits throw them.
HistoryStep TakeBack(const HistoryStep& step, const std::string& command, const FrontEnd& frontEnd);
