// The window's edits in turn: each one run through the core, its step kept for Undo and Redo,
// its outcome said; one refused because another program holds the lock waits, when the user
// wants, with the others that wait, until the lock is free.
#pragma once
#include "edits/list_edits.h"
#include "window/organizer.h"

// Runs an edit, an undo or a redo (`waited`: one that waited for the lock, taken off the
// queue); when another program holds the lock, says so and offers to wait for it. True when
// it was done.
bool DoEdit(Organizer& organizer, ListEdit edit, bool waited = false);
// The waiting edits in turn, while the lock is free; each is done or refused with a message.
void TryWaitingEdits(Organizer& organizer);
// Esc: the waiting edits dropped, the status bar saying how many.
void DropWaitingEdits(Organizer& organizer);
// Undo (or with `redo`, Redo) of the next step of the history.
void TakeBackNext(Organizer& organizer, bool redo);
