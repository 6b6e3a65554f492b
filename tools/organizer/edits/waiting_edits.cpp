#include "edits/waiting_edits.h"
#include "texts/ui_text.h"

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
    if (edits_.size() == 1) return Text(IDS_WAITING_ONE, {edits_.front().what});
    return Text(IDS_WAITING_MANY, {std::to_wstring(edits_.size()), edits_.front().what});
}

std::wstring WaitingEdits::CloseQuestion() const
{
    return CountText(IDS_CLOSE_WAITING, edits_.size(), {edits_.front().what});
}

std::wstring DroppedText(size_t dropped)
{
    if (dropped == 0) return L"";
    return CountText(IDS_DROPPED, dropped);
}
