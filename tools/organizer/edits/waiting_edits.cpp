#include "edits/waiting_edits.h"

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
