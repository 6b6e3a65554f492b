// The words for a step of the edit history, from its own record of the edit (its command and
// what it acted on): the Undo and Redo items name what they would take back, and the status
// bar says what was.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/edit_history.h"

// "Remove “Charlie”", "Move 3 entries", "Import “favorites.json”", "Sort the list".
std::wstring StepWords(const HistoryStep& step);
// The menu items: "&Undo Remove “Charlie”\tCtrl+Z" (an "&" of a name doubled, so that it shows),
// and plain "&Undo\tCtrl+Z" without a step; the same for Redo and Ctrl+Y.
std::wstring UndoItemText(const HistoryStep* step);
std::wstring RedoItemText(const HistoryStep* step);
// What another program changed: "added “Echo”, renamed “Bravo” to “Bruno” and moved “Alpha”";
// past `named` of them, the rest counted: "added “1”, added “2”, added “3” and 2 more changes".
std::wstring ChangesText(const std::vector<ListChange>& changes, size_t named = SIZE_MAX);
// The status bar's sentence after Undo (or with `redo`, Redo) took `step` back, with what
// another program had changed meanwhile and was kept, the first three named: "Undone: remove of
// “Charlie”. ", "Redone: add of “Echo”, keeping what another program did since (removed “Bravo”). ".
std::wstring TakenBackText(const HistoryStep& step, bool redo, const std::vector<ListChange>& kept);
// Why an undo or redo was refused, to follow "Undo remove entry 3 (“Charlie”) was refused: ":
// "the entry “Charlie” has no clear place to go back to: it was between “Bravo” and “Delta”,
// which are no longer next to each other: another program has moved “Delta” since".
std::wstring TakeBackRefusedText(const TakeBackRefusal& refusal);
