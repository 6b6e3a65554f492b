/*
 * Deals with an entry that changed between its showing and the edit. WithShownEntryReplaced
 * compares the shown list with the current one and, where just that row differs, refuses with
 * three versions of the entry; EntryChangedSinceOf unpacks them and TypedOverNow can merge them.
 */
#include "edits/seen_entry.h"

namespace {
bool SameTexts(FavoEntry a, const FavoEntry& b)
{
    a.number = b.number;
    return a == b;
}
}  // namespace

// Gives the row's current entry only when both lists have the same length and differ in that row
// alone. With a second difference the rows may no longer correspond, so it gives nullopt.
std::optional<FavoEntry> ChangedInPlace(const std::vector<FavoEntry>& shown, const std::vector<FavoEntry>& now,
                                         int row)
{
    if (shown.size() != now.size() || row < 0 || static_cast<size_t>(row) >= now.size()) return std::nullopt;
    for (size_t i = 0; i < now.size(); ++i)
        if (static_cast<int>(i) != row && !SameTexts(shown[i], now[i])) return std::nullopt;
    const FavoEntry& entry = now[static_cast<size_t>(row)];
    if (SameTexts(shown[static_cast<size_t>(row)], entry)) return std::nullopt;
    return entry;
}

ChangedList WithShownEntryReplaced(const std::vector<FavoEntry>& before, const std::vector<FavoEntry>& shown,
                                   const FavoEntry& seen, int row, const FavoEntry& replacement, const ListRef& list)
{
    if (FindEntry(before, seen, row) < 0)
        if (std::optional<FavoEntry> now = ChangedInPlace(shown, before, row)) {
            EditRefusal refusal;
            refusal.kind = RefusalKind::entryChanged;
            refusal.list = list.name;
            refusal.name = seen.name.value_or("");
            // EntryChangedSinceOf reads these by position, so the order seen, replacement, now
            // must stay the same in both. The number beside them is the row, counted from 0.
            refusal.entries = {seen, replacement, *now};
            refusal.number = row;
            Refuse(refusal);
        }
    return WithEntryReplaced(before, seen, row, replacement, list);
}

EntryChangedSince EntryChangedSinceOf(const EditRefusal& refusal)
{
    return {refusal.entries.at(0), refusal.entries.at(1), refusal.entries.at(2), static_cast<int>(refusal.number)};
}

bool TookAway(const std::vector<FavoEntry>& found, const std::vector<FavoEntry>& left, const FavoEntry& seen)
{
    // Numbers count from 1 and rows from 0: entry 3 is looked for near row 2.
    int row = static_cast<int>(seen.number) - 1;
    return FindEntry(found, seen, row) >= 0 && FindEntry(left, seen, row) < 0;
}

// Only fields the user altered replace the current ones: seen name A and URL U, typed B and U, now
// A and V give B and V. Where both changed a field, the typed text wins.
FavoEntry TypedOverNow(const FavoEntry& seen, const FavoEntry& typed, const FavoEntry& now)
{
    FavoEntry merged = now;
    for (const EntryField& field : kEntryFields)
        if (typed.*field.text != seen.*field.text) merged.*field.text = typed.*field.text;
    return merged;
}
