/*
 * Runs one edit of a list under the write lock and turns what stops it into a refusal record.
 * RunEdit passes one EditOutcome by reference to the worker that the request's action selects,
 * while a wrapped front end adds the warnings to the same outcome. An EditRefused is caught in
 * RunUnderWriteLock and a CoreFailure in RunEdit; other exceptions go on to the caller. `done` is
 * set last, once neither has come.
 */
#include "list_transaction.h"

#include "edit_read_ahead.h"
#include "edit_reversal.h"
#include "failure.h"
#include "favorites.h"
#include "list_edit.h"
#include "writing.h"

namespace {
// A failure of a layer below (a file, the registry) as the refusal it is.
EditRefusal RefusalOf(const CoreFailure& failure, const ListRef& list)
{
    EditRefusal refusal;
    refusal.list = list.name;
    refusal.detail = failure.what();
    refusal.call = failure.call;
    // Only badInput and full keep their kind; every other FailureKind becomes failed.
    refusal.kind = failure.kind == FailureKind::badInput ? RefusalKind::badInput
                   : failure.kind == FailureKind::full   ? RefusalKind::full
                                                         : RefusalKind::failed;
    refusal.fact = failure.fact;
    refusal.file = failure.subject;
    return refusal;
}

// The warnings go to the outcome as well as to the front end.
FrontEnd Collecting(const FrontEnd& frontEnd, EditOutcome& outcome)
{
    FrontEnd collecting = frontEnd;
    // Both captures are references, so the caller's front end and outcome must outlive this copy,
    // as they do in RunEdit. The warning is passed to the original front end: passing it to the
    // copy would call this lambda again without end.
    collecting.warn = [&frontEnd, &outcome](const TextWarning& warning) {
        outcome.warnings.push_back(warning);
        Warn(frontEnd, warning);
    };
    return collecting;
}

void Rewrite(const EditRequest& request, EditReadAhead& ahead, const FrontEnd& frontEnd, EditOutcome& outcome)
{
    // What was read before the lock is used only if StillAsRead() confirms it now, under the lock;
    // otherwise the list is read here.
    ListForEdit before = ahead.StillAsRead() ? ListForEditOf(request.list, request.command, ahead.TakeKey())
                                             : ReadListForEdit(request.list, request.command, request.writesBack);
    // Comes before WriteList, so a change that throws EditRefused ends the edit with no entry
    // written.
    ChangedList changed = request.change(before.entries);
    outcome.select = changed.select;
    outcome.selectMore = changed.selectMore;
    HistoryStep& step = outcome.step;
    step.list = request.list.number;
    step.what = request.what;
    step.command = request.command;
    step.subject = request.subject;
    // Rows are compared by position, each with the old row's number put in, so numbering alone is
    // no change: equal contents numbered 1, 2 now and 1, 3 before count as the same list. Swapping
    // two different entries does count.
    bool same = changed.entries.size() == before.entries.size();
    for (size_t i = 0; same && i < changed.entries.size(); ++i) {
        FavoEntry a = changed.entries[i];
        a.number = before.entries[i].number;
        same = a == before.entries[i];
    }
    if (same) {  // nothing to write: the list as it was read is the list as it is
        // Copied, not moved, because `left` takes over the same vector below.
        step.found = before.entries;
        step.leftKey = std::move(before.key);
        step.left = std::move(before.entries);
        return;
    }
    WrittenList written =
        WriteList(request.list, request.command, before, changed.entries, frontEnd, request.warn, changed.rewritten);
    outcome.changed = true;
    step.backup = written.backup;
    // Moved only now, since WriteList needed `before` whole.
    step.found = std::move(before.entries);
    step.leftKey = std::move(written.key);
    step.left = std::move(written.entries);
}

void Append(const EditRequest& request, const FrontEnd& frontEnd, EditOutcome& outcome)
{
    // These checks can stop the edit only by throwing, and they all come before AppendEntries. The
    // room is counted under the lock, against the list as it is now.
    RequireNoStoppedEdit(request.list, request.command);
    const std::vector<FavoEntry> entries = request.readEntries ? request.readEntries() : request.entries;
    RequireNames(entries, request.list);
    RequireRoom(CountEntries(request.list.number), static_cast<long>(entries.size()), request.list);
    // Warnings only for entries that will be added: a full list refuses them first.
    if (request.warn)
        for (size_t i = 0; i < entries.size(); ++i)
            WarnAboutEntry(entries[i], request.entriesFrom.empty() ? 0 : static_cast<long>(i) + 1, request.entriesFrom,
                           frontEnd);
    outcome.lastNumber = AppendEntries(request.list, entries);
    // An append of no entries still succeeds, but reports nothing changed.
    outcome.changed = !entries.empty();
    outcome.count = CountEntries(request.list.number);
}

void Restore(const EditRequest& request, const FrontEnd& frontEnd, EditOutcome& outcome)
{
    WrittenList written = RestoreListFrom(request.list, request.file, frontEnd, request.command);
    // Nothing is compared here: a restore counts as a change even if the backup equals the list.
    outcome.changed = true;
    outcome.step.list = request.list.number;
    outcome.step.backup = written.backup;
    outcome.step.leftKey = std::move(written.key);
    outcome.step.left = std::move(written.entries);
    outcome.dropped = std::move(written.dropped);
}

// The request must hold a step for this action. A list changed since that step becomes a
// cannotTakeBack refusal that carries the reason along.
void TakeStepBack(const EditRequest& request, const FrontEnd& frontEnd, EditOutcome& outcome)
{
    try {
        outcome.step = TakeBack(*request.step, request.command, frontEnd);
    } catch (const ChangedSinceEdit& refused) {
        EditRefusal refusal;
        refusal.kind = RefusalKind::cannotTakeBack;
        refusal.list = request.list.name;
        refusal.detail = refused.what();
        refusal.takeBack = refused.refusal;
        Refuse(refusal);
    }
    outcome.changed = true;
    // What it put back, moved back or set back is selected, not whatever now holds its row.
    const std::vector<int>& touched = outcome.step.touched;
    // With no touched rows, `select` keeps the value it had, and begin() + 1 below is not reached.
    // Rows 4, 7, 9 give select 4 and selectMore 7, 9.
    if (touched.empty()) return;
    outcome.select = touched.front();
    outcome.selectMore.assign(touched.begin() + 1, touched.end());
}
}  // namespace

std::optional<EditRefusal> RunUnderWriteLock(long waitSeconds, const FrontEnd& frontEnd,
                                             const std::function<void()>& work)
{
    try {
        // Lives inside the try, so it spans the whole of `work` and is destroyed before a refusal
        // is returned.
        WriteLock lock;
        TakeWriteLock(lock, waitSeconds, frontEnd);
        work();
        return std::nullopt;
    } catch (const EditRefused& refused) {
        return refused.refusal;
    }
}

EditOutcome RunEdit(const EditRequest& request, const FrontEnd& frontEnd)
{
    EditOutcome outcome;
    FrontEnd collecting = Collecting(frontEnd, outcome);
    std::optional<EditRefusal> refused;
    try {
        std::optional<EditReadAhead> ahead;
        // Made before the lock is asked for, so its work does not lengthen the time the lock is
        // held. Only Rewrite dereferences it; for the other actions it stays empty.
        if (request.action == EditAction::rewrite) ahead.emplace(request.list);
        refused = RunUnderWriteLock(request.waitSeconds, collecting, [&] {
            switch (request.action) {
            case EditAction::rewrite: Rewrite(request, *ahead, collecting, outcome); break;
            case EditAction::append: Append(request, collecting, outcome); break;
            case EditAction::restore: Restore(request, collecting, outcome); break;
            case EditAction::takeBack: TakeStepBack(request, collecting, outcome); break;
            }
            // A refused edit throws past this call. `done` is still false in the outcome it is
            // given.
            if (request.whileLocked) request.whileLocked(outcome);
        });
    } catch (const CoreFailure& failure) {
        refused = RefusalOf(failure, request.list);
    }
    if (refused) {
        outcome.refusal = std::move(*refused);
        // TakeWriteLock is not told which list is edited, so a refusal without a list name gets it
        // here.
        if (outcome.refusal.list.empty()) outcome.refusal.list = request.list.name;
        return outcome;
    }
    outcome.done = true;
    return outcome;
}
