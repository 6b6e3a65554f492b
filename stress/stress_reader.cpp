// A reader: counts and reads both lists over and over without the lock. Entries may be
// half written or vanish under it; they must never mix two writers or sit at a wrong number.
#include <string>

#include "entry_texts.h"
#include "stress_child.h"

namespace {
// Readers keep going while writers run, and stop on their own if the writers hang.
constexpr ULONGLONG kGraceAfterDeadline = 60000;

void ReadList(ChildContext& child, LONG list)
{
    LONG count = CountedCount(child, list);
    if (count < 0 || count > FAVO_MAX_ENTRIES)
        ReportViolation(child, "list " + std::to_string(list) + " counts " + std::to_string(count));
    for (LONG number = 1; number <= count; ++number) {
        FavoRecord record = {};
        ClearRecord(record);
        record.Number.lVal = number;
        if (CountedRead(child, list, &record) != 1) continue;  // cleared meanwhile
        ++child.tally->entriesRead;
        EntryStamp stamp = {};
        std::string why;
        EntryShape shape = JudgeEntry(record, number, &stamp, &why);
        ClearRecord(record);
        if (shape == EntryShape::kPartial) ++child.tally->partialEntries;
        if (shape == EntryShape::kBroken)
            ReportViolation(child, "list " + std::to_string(list) + " entry " +
                                       std::to_string(number) + ": " + why);
    }
}
}  // namespace

void RunReader(ChildContext& child)
{
    // At least one pass, also for a reader that starts after the writers have ended: every
    // reader then reads, and one that crashes does so whatever the timing.
    ULONGLONG giveUp = child.deadline + kGraceAfterDeadline;
    do {
        ReadList(child, FAVO_LIST_MAIN);
        ReadList(child, FAVO_LIST_OTHER);
        ++child.tally->rounds;
        if (child.sabotage == Sabotage::kCrashReader) *static_cast<volatile int*>(nullptr) = 1;
    } while (child.board->writersLeft > 0 && GetTickCount64() < giveUp);
}
