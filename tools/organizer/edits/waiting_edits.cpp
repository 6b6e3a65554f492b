/*
 * Keeps confirmed edits in a first-in, first-out queue, beside a record of those already done from
 * it. Done stores each list before and after, and TakenAwayBy searches these to explain why a
 * later edit no longer finds its entry.
 */
#include "edits/waiting_edits.h"
#include "texts/ui_text.h"

#include "edits/seen_entry.h"

void WaitingEdits::Add(ListEdit edit)
{
    // The edits done from an earlier queue can no longer stand in the way of the new one's.
    if (edits_.empty()) done_.clear();
    edits_.push_back(std::move(edit));
}

ListEdit WaitingEdits::TakeFirst()
{
    // The queue must not be empty: front() and pop_front() are undefined on an empty deque.
    ListEdit first = std::move(edits_.front());
    edits_.pop_front();
    return first;
}

size_t WaitingEdits::DropAll()
{
    size_t dropped = edits_.size();
    edits_.clear();
    done_.clear();
    return dropped;
}

void WaitingEdits::Done(const ListEdit& edit, const std::vector<FavoEntry>& found, const std::vector<FavoEntry>& left)
{
    done_.push_back({edit.list, edit.what, found, left});
}

std::optional<std::wstring> WaitingEdits::TakenAwayBy(const ListEdit& edit) const
{
    // Only edits of the same list count, and the earliest one that matches gives the words.
    for (const DoneEdit& done : done_)
        if (done.list == edit.list)
            for (const FavoEntry& entry : edit.acts)
                if (TookAway(done.found, done.left, entry)) return done.what;
    return std::nullopt;
}

std::wstring WaitingEdits::StatusText() const
{
    if (edits_.empty()) return L"";
    if (edits_.size() == 1) return Text(IDS_WAITING_ONE, {edits_.front().what});
    return Text(IDS_WAITING_MANY, {std::to_wstring(edits_.size()), edits_.front().what});
}

std::wstring WaitingEdits::CloseQuestion() const
{
    // Reads the first edit, so ask only while edits wait.
    return CountText(IDS_CLOSE_WAITING, edits_.size(), {edits_.front().what});
}

std::wstring DroppedText(size_t dropped)
{
    if (dropped == 0) return L"";
    return CountText(IDS_DROPPED, dropped);
}
