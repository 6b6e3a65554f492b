#include "window/edit_session.h"
#include "texts/ui_text.h"

#include <optional>
#include <string>
#include <vector>

#include "core/change_count.h"
#include "core/lock_probe.h"
#include "core/utf8.h"
#include "edits/seen_entry.h"
#include "texts/codepage_words.h"
#include "texts/history_words.h"
#include "texts/refusal_words.h"
#include "texts/status_text.h"
#include "window/commands.h"
#include "window/list_pages.h"

namespace {
void ShowWarnings(const Organizer& organizer, const std::vector<TextWarning>& warnings)
{
    if (warnings.empty()) return;
    std::wstring text = Text(IDS_WARNINGS);
    for (const TextWarning& warning : warnings) text += L"\n" + TextWarningText(warning);
    Tell(organizer, text, MB_ICONWARNING);
}

// Asks whether to wait for the lock and then do `edit`, after the other waiting edits.
void OfferToWait(Organizer& organizer, ListEdit edit, const std::wstring& why)
{
    std::wstring question = Text(IDS_OFFER_WAIT, {why});
    if (MessageBoxW(organizer.window, question.c_str(), Text(IDS_TITLE).c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES)
        organizer.waiting.Add(std::move(edit));
    SetStatus(organizer);
}

bool IsRedo(const ListEdit& edit)
{
    return edit.takeBack && edit.command == "redo";
}

// An edit that waited, refused for want of an entry that an edit of this window that waited
// before it took away: says so, and true. Not another program's doing.
bool RefusedForOwnEdit(Organizer& organizer, const ListEdit& edit, bool waited)
{
    std::optional<std::wstring> by = waited ? organizer.waiting.TakenAwayBy(edit) : std::nullopt;
    if (by) Tell(organizer, TakenAwayText(edit.what, *by), MB_ICONWARNING);
    return by.has_value();
}
}  // namespace

bool DoEdit(Organizer& organizer, ListEdit edit, bool waited)
{
    Page& page = edit.list == organizer.pages[0].list ? organizer.pages[0] : organizer.pages[1];
    if (!waited) organizer.note.clear();
    if (!waited && !organizer.waiting.empty()) {
        // Edits are done in the order they were given: this one may not pass those waiting.
        if (edit.takeBack)
            Tell(organizer, Text(IDS_TAKE_BACK_WAITS, {Capitalized(edit.what)}), MB_ICONWARNING);
        else {
            // The question is made before the edit is moved into the call, which may come first.
            std::wstring why = Text(IDS_OTHERS_WAIT, {edit.what});
            OfferToWait(organizer, std::move(edit), why);
        }
        return false;
    }
    edit.backupsInUse = organizer.history.Backups();
    EditOutcome outcome = RunEdit(edit);
    if (!outcome.done) {
        const EditRefusal& refused = outcome.refusal;
        if (refused.kind == RefusalKind::lockHeld) {
            if (waited) {
                organizer.waiting.PutBack(std::move(edit));  // taken again meanwhile: it stays first
                return false;
            }
            std::wstring why = Text(IDS_LOCK_HELD_EDIT, {edit.what, LockStateText()});
            if (edit.takeBack)
                Tell(organizer, Text(IDS_TRY_WHEN_FREE, {why}), MB_ICONWARNING);
            else
                OfferToWait(organizer, std::move(edit), why);
            return false;
        }
        Refresh(organizer);
        if (refused.kind == RefusalKind::entryChanged) {
            if (RefusedForOwnEdit(organizer, edit, waited)) return false;
            // Another program changed the very entry meanwhile: the Edit dialog opens again with
            // what the user typed; the others say what changed.
            EntryChangedSince changedSince = EntryChangedSinceOf(refused);
            if (edit.command == "edit")
                EditAgain(organizer, edit.list, changedSince);
            else
                Tell(organizer, ChangedMeanwhileText(edit.what, changedSince.seen, changedSince.now), MB_ICONWARNING);
            return false;
        }
        if (refused.kind == RefusalKind::cannotTakeBack) {
            // It can never be taken back now; it goes, and the list stays as it is.
            if (IsRedo(edit))
                organizer.history.DropNextRedo();
            else
                organizer.history.DropNextUndo();
            Tell(organizer,
                 Text(IsRedo(edit) ? IDS_REDO_REFUSED : IDS_UNDO_REFUSED,
                      {Capitalized(edit.what),
                       refused.takeBack ? TakeBackRefusedText(*refused.takeBack) : RefusalText(refused)}),
                 MB_ICONWARNING);
        } else if (refused.kind == RefusalKind::needsRepair || !RefusedForOwnEdit(organizer, edit, waited)) {
            Tell(organizer, Text(IDS_NOT_DONE, {Capitalized(edit.what), Capitalized(RefusalText(refused))}),
                 MB_ICONWARNING);
        }
        return false;
    }
    if (!outcome.changed) {  // the list already was as asked: nothing to take back
        Refresh(organizer);
        return true;
    }
    // The backup stays after the window has gone ('favo repair LIST --restore FILE' puts it
    // back) until later edits prune it; while the window is open its steps' are kept.
    if (waited) organizer.waiting.Done(edit, outcome.step.found, outcome.step.left);
    if (edit.takeBack)
        organizer.note = TakenBackText(*edit.takeBack, IsRedo(edit), outcome.step.keptChanges);
    else if (edit.done)
        organizer.note = edit.done(outcome.step);
    if (!edit.takeBack)
        organizer.history.Add(std::move(outcome.step));
    else if (IsRedo(edit))
        organizer.history.Redone(std::move(outcome.step));
    else
        organizer.history.Undone(std::move(outcome.step));
    Refresh(organizer);
    SelectPositions(page, outcome.select, outcome.selectMore);
    ShowWarnings(organizer, outcome.warnings);
    return true;
}

void TryWaitingEdits(Organizer& organizer)
{
    if (organizer.doingWaitingEdits) return;
    organizer.doingWaitingEdits = true;
    // Set back however the loop ends, so that an edit that threw does not stop the others for good.
    struct SetBack {
        bool& flag;
        ~SetBack() { flag = false; }
    } setBack{organizer.doingWaitingEdits};
    while (!organizer.waiting.empty() && !LockLooksHeld()) {
        // Between the look at the lock and the edit's take of it, where another program may
        // take it first: tests take it there.
        PauseForTest("before-waited-edit");
        if (!DoEdit(organizer, organizer.waiting.TakeFirst(), true) && !organizer.waiting.empty() &&
            LockLooksHeld())
            break;
    }
    SetStatus(organizer);
}

void DropWaitingEdits(Organizer& organizer)
{
    organizer.note = DroppedText(organizer.waiting.DropAll());
    SetStatus(organizer);
}

void TakeBackNext(Organizer& organizer, bool redo)
{
    const HistoryStep* step = redo ? organizer.history.NextRedo() : organizer.history.NextUndo();
    if (step) DoEdit(organizer, TakeBackEdit(*step, redo ? "redo" : "undo"));
}
