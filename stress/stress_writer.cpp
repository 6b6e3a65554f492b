// A writer: takes the lock, clears a list or appends a batch, checks what it did, lets go.
#include <string>

#include "entry_texts.h"
#include "stress_child.h"

namespace {
constexpr int kLongestBatch = 5;

// The board, not the library, witnesses who holds the lock.
void EnterHold(ChildContext& child)
{
    // The count shows that somebody is inside, the holder id shows who. If writer 4 enters while
    // writer 2 is inside, inside is 2, previous is 2 and the holder stays 2, since the exchange
    // happens only on 0.
    LONG inside = InterlockedIncrement(&child.board->insideHold);
    LONG previous = InterlockedCompareExchange(&child.board->holder, child.id, 0);
    if (inside != 1 || previous != 0) {
        InterlockedIncrement(&child.board->overlaps);
        ReportViolation(child, "took the lock while writer " + std::to_string(previous) +
                                   " held it");
    }
}

void LeaveHold(ChildContext& child)
{
    // Clears the holder only when it is still this child's id, so a writer that got in by overlap
    // does not wipe out the other's mark.
    LONG holder = InterlockedCompareExchange(&child.board->holder, 0, child.id);
    if (holder != child.id) {
        InterlockedIncrement(&child.board->overlaps);
        ReportViolation(child, "writer " + std::to_string(holder) + " took over the hold");
    }
    // Goes down after a mismatch too, to match the increment in EnterHold; otherwise each later
    // hold would look like an overlap.
    InterlockedDecrement(&child.board->insideHold);
}

void ClearList(ChildContext& child, LONG list, LONG count)
{
    LONG result = CountedClear(child, list);
    // The library answers 1 when there was something to clear and 0 for a list that was empty.
    if (result != (count > 0 ? 1 : 0))
        ReportViolation(child, "clearing " + std::to_string(count) + " entries gave " +
                                   std::to_string(result));
    LONG after = CountedCount(child, list);
    if (after != 0) ReportViolation(child, "a cleared list counts " + std::to_string(after));
    ++child.tally->clears;
}

// Reads the whole list: it must be numbered 1..count without gaps, every entry complete,
// and the batch just written (numbers above `before`) exactly as written.
void CheckList(ChildContext& child, LONG list, LONG before, int firstSequence)
{
    LONG count = CountedCount(child, list);
    for (LONG number = 1; number <= count; ++number) {
        FavoRecord record = {};
        ClearRecord(record);
        record.Number.lVal = number;
        if (CountedRead(child, list, &record) != 1) {
            ReportViolation(child, "entry " + std::to_string(number) + " of " +
                                       std::to_string(count) + " cannot be read");
            continue;
        }
        EntryStamp stamp = {};
        std::string why;
        EntryShape shape = JudgeEntry(record, number, &stamp, &why);
        // Can be freed before the checks, as stamp and why hold their own copies.
        ClearRecord(record);
        // Nobody else may add or clear during this hold, so kPartial is a violation too.
        // JudgeEntry explains only broken entries, which is why an empty reason means missing
        // values.
        if (shape != EntryShape::kComplete) {
            ReportViolation(child, "entry " + std::to_string(number) + " under the lock: " +
                                       (why.empty() ? "values missing" : why));
            continue;
        }
        // Earlier entries may come from any writer, so they only have to be complete.
        if (number <= before) continue;
        // With before = 10 and firstSequence = 21, entry 12 must carry sequence 22.
        int expectedSequence = firstSequence + static_cast<int>(number - before - 1);
        if (stamp.writer == child.id && stamp.sequence == expectedSequence)
            ++child.tally->verified;
        else
            ReportViolation(child, "entry " + std::to_string(number) + " is not the one written");
    }
}

// Sabotage: another writer's text written straight into entry 1, as a broken library would.
void MixTexts(ChildContext& child, LONG list)
{
    HKEY entry = nullptr;
    const char* path = list == FAVO_LIST_MAIN ? "Software\\Halvoreth\\FavoritesData\\MORVANE\\1"
                                              : "Software\\Halvoreth\\FavoritesData\\OTHER\\1";
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_SET_VALUE, &entry) != ERROR_SUCCESS) return;
    // Ids end at kMaxProcesses, so no running child has this one. The text is otherwise valid for
    // slot 1 of entry 1, which leaves the differing writer as the fault to be found.
    std::wstring wide = StampText({child.id + 1000, 1, 1}, 1);
    std::string text(wide.begin(), wide.end());
    // The size includes the terminating NUL, as REG_SZ data should.
    RegSetValueExA(entry, "CabiPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
    RegCloseKey(entry);
}

void AppendBatch(ChildContext& child, LONG list, LONG count, int batch, int* sequence)
{
    int firstSequence = *sequence + 1;
    for (int i = 0; i < batch; ++i) {
        // With count = 7 and a batch of 3 the stamps expect numbers 8, 9 and 10. The sequence
        // advances even when an add fails, so CheckList can derive it from the position.
        EntryStamp stamp = {child.id, ++*sequence, static_cast<int>(count) + 1 + i};
        FavoRecord record = {};
        FillRecord(record, stamp);
        LONG result = CountedAdd(child, list, &record);
        ClearRecord(record);
        // Number can still be read here, because ClearRecord touches just the text slots.
        if (result != 1 || record.Number.lVal != stamp.number) {
            ReportViolation(child, "add " + std::to_string(stamp.number) + " gave " +
                                       std::to_string(result) + " at number " +
                                       std::to_string(record.Number.lVal));
            continue;
        }
        ++child.tally->written;
    }
    LONG after = CountedCount(child, list);
    if (after != count + batch)
        ReportViolation(child, "after a batch the list counts " + std::to_string(after) +
                                   " instead of " + std::to_string(count + batch));
    // Planted between the writing and the check, so that CheckList has to report it.
    if (child.sabotage == Sabotage::kMixTexts) MixTexts(child, list);
    CheckList(child, list, count, firstSequence);
}
}  // namespace

void RunWriter(ChildContext& child, int rounds)
{
    // Runs on through all rounds, so an entry from an earlier batch cannot pass for a new one.
    int sequence = 0;
    while (child.tally->rounds < rounds && GetTickCount64() < child.deadline) {
        bool skipLock = child.sabotage == Sabotage::kSkipLock;
        if (!skipLock && !CountedLock(child)) {
            // A refusal is not a round, so a writer that never gets the lock is stopped by the
            // deadline. The random pause keeps waiting writers from retrying in step.
            ++child.tally->refusals;
            Sleep(NextRandom(child) % 2);
            continue;
        }
        ++child.tally->takes;
        EnterHold(child);
        LONG list = static_cast<LONG>(NextRandom(child) % 2) + 1;
        LONG count = CountedCount(child, list);
        int batch = 1 + static_cast<int>(NextRandom(child) % kLongestBatch);
        // A batch that would not fit forces a clear; otherwise about one round in five clears, so
        // lists both grow and start over.
        if (count + batch > FAVO_MAX_ENTRIES || NextRandom(child) % 5 == 0)
            ClearList(child, list, count);
        else
            AppendBatch(child, list, count, batch, &sequence);
        // Must come before the unlock: the next writer could otherwise enter while the board still
        // names this one, and a correct lock would be reported as an overlap.
        LeaveHold(child);
        if (!skipLock && !CountedUnlock(child)) ReportViolation(child, "giving back a held lock failed");
        ++child.tally->rounds;
        Sleep(NextRandom(child) % 3);
    }
}
