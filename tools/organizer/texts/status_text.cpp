#include "texts/status_text.h"

#include "core/failure.h"
#include "core/holder_note.h"
#include "core/lock_probe.h"
#include "core/utf8.h"

std::wstring EntryCountText(size_t readable, size_t unreadable)
{
    std::wstring text = std::to_wstring(readable) + (readable == 1 ? L" entry" : L" entries");
    if (unreadable) text += L", " + std::to_wstring(unreadable) + L" that cannot be read";
    return text;
}

std::wstring LockStateText()
{
    try {
        if (ProbeWriteLock() == LockState::free) return L"Lock: free";
    } catch (const CoreFailure& failure) {
        return L"Lock: unknown (" + WideFromUtf8(failure.what()) + L")";
    }
    std::string note = ReadHolderNote();
    if (note.empty()) return L"Lock: held by another program";
    return L"Lock: held by " + WideFromUtf8(note);
}

std::wstring TabTitle(int index, size_t entries)
{
    return std::wstring(index == 0 ? L"Main list" : L"Other list") + L" (" + std::to_wstring(entries) + L")";
}
