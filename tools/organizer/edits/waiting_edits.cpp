#include "edits/waiting_edits.h"

#include "edits/seen_entry.h"

void WaitingEdits::Add(ListEdit edit)
{
    // The edits done from an earlier queue can no longer stand in the way of the new one's.
    if (edits_.empty()) done_.clear();
    edits_.push_back(std::move(edit));
}

ListEdit WaitingEdits::TakeFirst()
{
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
    for (const DoneEdit& done : done_)
        if (done.list == edit.list)
            for (const FavoEntry& entry : edit.acts)
                if (TookAway(done.found, done.left, entry)) return done.what;
    return std::nullopt;
}

std::wstring WaitingEdits::StatusText() const
{
    if (edits_.empty()) return L"";
    if (edits_.size() == 1) return L"Waiting for the lock to " + edits_.front().what + L" (Esc stops waiting). ";
    return L"Waiting for the lock to do " + std::to_wstring(edits_.size()) + L" edits in turn, first " +
           edits_.front().what + L" (Esc drops them). ";
}

std::wstring WaitingEdits::CloseQuestion() const
{
    const bool one = edits_.size() == 1;
    return (one ? L"1 edit you confirmed waits" : std::to_wstring(edits_.size()) + L" edits you confirmed wait") +
           L" for the write lock and " + (one ? L"has" : L"have") + L" not been done yet, first " +
           edits_.front().what + L".\n\nClose the window anyway and drop " + (one ? L"it" : L"them") +
           L"? No keeps the window open, and " + (one ? L"it waits" : L"they wait") + L" on.";
}

std::wstring DroppedText(size_t dropped)
{
    if (dropped == 0) return L"";
    return L"Stopped waiting: " + std::to_wstring(dropped) + (dropped == 1 ? L" edit was" : L" edits were") +
           L" dropped, not done. ";
}
