/*
 * Takes edits from the front of a queue and words its state for the status bar. `TakeFirst` needs
 * a queue that is not empty, which its caller checks; the texts end in a space because more status
 * text follows them.
 */
#include "waiting_edits.h"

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
    return dropped;
}

std::wstring WaitingEdits::StatusText() const
{
    if (edits_.empty()) return L"";
    if (edits_.size() == 1) return L"Waiting for the lock to " + edits_.front().what + L" (Esc stops waiting). ";
    return L"Waiting for the lock to do " + std::to_wstring(edits_.size()) + L" edits in turn, first " +
           edits_.front().what + L" (Esc drops them). ";
}

std::wstring DroppedText(size_t dropped)
{
    if (dropped == 0) return L"";
    return L"Stopped waiting: " + std::to_wstring(dropped) + (dropped == 1 ? L" edit was" : L" edits were") +
           L" dropped, not done. ";
}
