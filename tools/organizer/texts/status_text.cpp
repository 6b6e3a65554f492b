/*
 * Words the entry counts and the state of the write lock for display; the lock is probed anew on
 * each call, and a failed probe becomes a text instead of an exception.
 */
#include "texts/status_text.h"
#include "texts/failure_words.h"
#include "texts/ui_text.h"

#include "core/failure.h"
#include "core/holder_note.h"
#include "core/lock_probe.h"
#include "core/utf8.h"

std::wstring EntryCountText(size_t readable, size_t unreadable)
{
    std::wstring text = CountText(IDS_ENTRY_COUNT, readable);
    if (unreadable) text += Text(IDS_UNREADABLE, {std::to_wstring(unreadable)});
    return text;
}

std::wstring LockStateText()
{
    try {
        if (ProbeWriteLock() == LockState::free) return Text(IDS_LOCK_FREE);
    } catch (const CoreFailure& failure) {
        return Text(IDS_LOCK_UNKNOWN, {FailureText(failure)});
    }
    // The note is read only once the probe has found the lock held; an empty note leaves the
    // holder unnamed.
    std::string note = ReadHolderNote();
    if (note.empty()) return Text(IDS_LOCK_HELD_OTHER);
    return Text(IDS_LOCK_HELD_BY, {WideFromUtf8(note)});
}

std::wstring TabTitle(int index, size_t entries)
{
    return Text(index == 0 ? IDS_TAB_MAIN : IDS_TAB_OTHER, {std::to_wstring(entries)});
}
