/*
 * Computes the outcome of each list edit in memory: a function takes the entries as read, works on
 * a copy, and returns the new list together with the rows to select. Edits that name an entry by
 * number check it with RequireEntry and finish in Unnumbered. Edits that start from what a user
 * saw first look for the rows by text, through FindEntry or FindPicked, and finish in Numbered. A
 * refusal leaves the function before any result exists, so a caller never receives a half-made
 * list.
 */
#include "list_changes.h"

#include <algorithm>
#include <cstdlib>

#include "edit_refusal.h"

namespace {
// `a` is taken by value so that its number can be overwritten with that of `b`; the comparison
// then no longer sees a difference in number.
bool SameTexts(FavoEntry a, const FavoEntry& b)
{
    a.number = b.number;
    return a == b;
}

// The new list, each entry keeping its number in the list as read (a new one has 0), so that
// a refusal names an entry as the user finds it; `select` and the `count` - 1 rows after it
// to be selected.
ChangedList Unnumbered(std::vector<FavoEntry> entries, int select, int count = 1)
{
    ChangedList changed{std::move(entries), select, {}};
    // For `select` 5 and `count` 3 this adds rows 6 and 7. A `count` of 0 or 1, or a `select` of
    // -1, adds none.
    for (int row = 1; row < count && select >= 0; ++row) changed.selectMore.push_back(select + row);
    return changed;
}

// The new list numbered 1..n, as the library numbers it when it is written; `select` and the
// `count` - 1 rows after it to be selected.
ChangedList Numbered(std::vector<FavoEntry> entries, int select, int count = 1)
{
    for (size_t i = 0; i < entries.size(); ++i) entries[i].number = static_cast<long>(i + 1);
    return Unnumbered(std::move(entries), select, count);
}

// One flag per row, so that callers can test a row without searching `rows`. Each row must lie in
// 0..`size` - 1, because the index is not checked here; the rows FindPicked returns do.
std::vector<bool> Marks(size_t size, const std::vector<int>& rows)
{
    std::vector<bool> marked(size, false);
    for (int row : rows) marked[static_cast<size_t>(row)] = true;
    return marked;
}

[[noreturn]] void RefuseGone(const FavoEntry& seen, const ListRef& list)
{
    EditRefusal refusal;
    refusal.kind = RefusalKind::entryGone;
    refusal.list = list.name;
    refusal.name = seen.name.value_or("");
    Refuse(refusal);
}
}  // namespace

void RequireEntry(const std::vector<FavoEntry>& entries, long number, const ListRef& list)
{
    // The check is against the position in the list, not the number stored in an entry. An empty
    // list therefore refuses every number, and callers may index with `number` - 1 afterwards.
    if (number >= 1 && number <= static_cast<long>(entries.size())) return;
    EditRefusal refusal;
    refusal.kind = RefusalKind::noSuchEntry;
    refusal.list = list.name;
    refusal.number = number;
    refusal.count = static_cast<long>(entries.size());
    Refuse(refusal);
}

ChangedList WithTextsSet(const std::vector<FavoEntry>& before, long number, const FavoEntry& given,
                         const std::vector<std::optional<std::string> FavoEntry::*>& unset, const ListRef& list)
{
    RequireEntry(before, number, list);
    std::vector<FavoEntry> after = before;
    FavoEntry& edited = after[static_cast<size_t>(number - 1)];
    // A text absent from `given` leaves the old one alone. The removals come after this loop, so a
    // text that is both given and listed in `unset` ends up removed.
    for (const EntryField& field : kEntryFields)
        if (given.*field.text) edited.*field.text = given.*field.text;
    for (auto text : unset) edited.*text = std::nullopt;
    ChangedList changed = Unnumbered(std::move(after), static_cast<int>(number - 1));
    changed.rewritten = changed.select;
    return changed;
}

ChangedList WithEntryMovedTo(const std::vector<FavoEntry>& before, long from, long to, const ListRef& list)
{
    RequireEntry(before, from, list);
    RequireEntry(before, to, list);
    std::vector<FavoEntry> after = before;
    FavoEntry moved = after[static_cast<size_t>(from - 1)];
    after.erase(after.begin() + (from - 1));
    // `to` counts in the finished list, which is why the insertion follows the removal: moving 2
    // to 4 in A B C D leaves A C D, then gives A C D B.
    after.insert(after.begin() + (to - 1), moved);
    return Unnumbered(std::move(after), static_cast<int>(to - 1));
}

ChangedList WithoutEntryNumbered(const std::vector<FavoEntry>& before, long number, const ListRef& list)
{
    RequireEntry(before, number, list);
    std::vector<FavoEntry> after = before;
    after.erase(after.begin() + (number - 1));
    return Unnumbered(std::move(after), std::min(static_cast<int>(number - 1), static_cast<int>(after.size()) - 1));
}

ChangedList WithEntriesAppended(const std::vector<FavoEntry>& before, const std::vector<FavoEntry>& added,
                                bool replace)
{
    std::vector<FavoEntry> after = replace ? std::vector<FavoEntry>{} : before;
    // The first added row is the old size, or 0 with `replace`. Adding nothing selects nothing.
    int first = added.empty() ? -1 : static_cast<int>(after.size());
    after.insert(after.end(), added.begin(), added.end());
    return Numbered(std::move(after), first, static_cast<int>(added.size()));
}

int FindEntry(const std::vector<FavoEntry>& entries, const FavoEntry& seen, int row)
{
    int best = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        int distance = std::abs(static_cast<int>(i) - row);
        // The strict comparison lets the lower row win a tie: with matches at rows 2 and 4 and
        // `row` 3, the result is 2.
        if (SameTexts(entries[i], seen) && (best < 0 || distance < std::abs(best - row))) best = static_cast<int>(i);
    }
    return best;
}

std::vector<int> FindPicked(const std::vector<FavoEntry>& before, const std::vector<PickedEntry>& picked,
                            const ListRef& list)
{
    std::vector<int> rows;
    std::vector<bool> taken(before.size(), false);
    for (const PickedEntry& entry : picked) {
        // Two equal entries picked are two rows: each is the nearest one not taken yet.
        int row = -1;
        for (size_t i = 0; i < before.size(); ++i) {
            int distance = std::abs(static_cast<int>(i) - entry.row);
            // Rows already taken are skipped, so equal entries are still all found after the list
            // has shifted. If two equal ones were picked at rows 1 and 2 and now stand at 0 and 1,
            // the first pick takes row 1 and the second row 0.
            if (!taken[i] && SameTexts(before[i], entry.seen) && (row < 0 || distance < std::abs(row - entry.row)))
                row = static_cast<int>(i);
        }
        if (row < 0) RefuseGone(entry.seen, list);
        taken[static_cast<size_t>(row)] = true;
        rows.push_back(row);
    }
    // Callers rely on this order: front() is the topmost picked row and back() the lowest,
    // whatever order the user picked in.
    std::sort(rows.begin(), rows.end());
    return rows;
}

ChangedList WithEntryAdded(const std::vector<FavoEntry>& before, const FavoEntry& added)
{
    std::vector<FavoEntry> after = before;
    after.push_back(added);
    return Numbered(std::move(after), static_cast<int>(before.size()));
}

ChangedList WithEntryReplaced(const std::vector<FavoEntry>& before, const FavoEntry& seen, int row,
                              const FavoEntry& replacement, const ListRef& list)
{
    int at = FindEntry(before, seen, row);
    if (at < 0) RefuseGone(seen, list);
    std::vector<FavoEntry> after = before;
    // The replacement goes in whole: a text it lacks is gone from the entry, unlike in
    // WithTextsSet.
    after[static_cast<size_t>(at)] = replacement;
    ChangedList changed = Numbered(std::move(after), at);
    changed.rewritten = at;
    return changed;
}

ChangedList WithoutEntries(const std::vector<FavoEntry>& before, const std::vector<PickedEntry>& picked,
                           const ListRef& list)
{
    std::vector<int> rows = FindPicked(before, picked, list);
    std::vector<bool> removed = Marks(before.size(), rows);
    std::vector<FavoEntry> after;
    for (size_t i = 0; i < before.size(); ++i)
        if (!removed[i]) after.push_back(before[i]);
    // The selection goes to the row where the first removed entry stood, or to the last row if
    // that is past the end. Removing rows 3 and 4 of five selects row 2; removing all gives -1.
    int select = rows.empty() ? -1 : std::min(rows.front(), static_cast<int>(after.size()) - 1);
    return Numbered(std::move(after), select, select < 0 ? 0 : 1);
}

ChangedList WithEntriesInserted(const std::vector<FavoEntry>& before, const std::vector<FavoEntry>& added, int at)
{
    // A position equal to the size is allowed and inserts at the end.
    at = std::clamp(at, 0, static_cast<int>(before.size()));
    std::vector<FavoEntry> after = before;
    after.insert(after.begin() + at, added.begin(), added.end());
    return Numbered(std::move(after), added.empty() ? -1 : at, static_cast<int>(added.size()));
}

ChangedList WithEntriesShifted(const std::vector<FavoEntry>& before, const std::vector<PickedEntry>& picked, int by,
                               const ListRef& list)
{
    std::vector<int> rows = FindPicked(before, picked, list);
    // Returning here keeps front() and back() below off an empty vector, and guarantees a nonempty
    // list for the downward loop's `size() - 1`.
    if (rows.empty()) return Numbered(before, -1, 0);
    if ((by < 0 && rows.front() == 0) || (by > 0 && rows.back() == static_cast<int>(before.size()) - 1)) {
        EditRefusal refusal;
        refusal.kind = RefusalKind::atEnd;
        refusal.list = list.name;
        // Here the number carries the direction, not an entry.
        refusal.number = by < 0 ? -1 : 1;
        Refuse(refusal);
    }
    std::vector<FavoEntry> after = before;
    std::vector<char> movedMarks(before.size(), 0);
    for (int row : rows) movedMarks[static_cast<size_t>(row)] = 1;
    // Each picked entry trades places with the unpicked one beside it, nearest first.
    if (by < 0) {
        // Going upwards through the rows lets a block move as one, each entry by a single row:
        // marks 0 1 1 0 become 1 0 1 0, then 1 1 0 0. The marks are swapped along with the
        // entries, so they keep pointing at the picked ones.
        for (size_t i = 1; i < after.size(); ++i)
            if (movedMarks[i] && !movedMarks[i - 1]) {
                std::swap(after[i], after[i - 1]);
                std::swap(movedMarks[i], movedMarks[i - 1]);
            }
    } else {
        // The mirror image, from the last row but one to row 0. The test comes before the
        // decrement, so the unsigned index ends correctly after 0: four entries give 2, 1, 0.
        for (size_t i = after.size() - 1; i-- > 0;)
            if (movedMarks[i] && !movedMarks[i + 1]) {
                std::swap(after[i], after[i + 1]);
                std::swap(movedMarks[i], movedMarks[i + 1]);
            }
    }
    ChangedList changed = Numbered(std::move(after), -1, 0);
    // The marks now show the final rows; the topmost becomes `select` and the others follow in
    // `selectMore`.
    for (size_t i = 0; i < movedMarks.size(); ++i) {
        if (!movedMarks[i]) continue;
        if (changed.select < 0) changed.select = static_cast<int>(i);
        else changed.selectMore.push_back(static_cast<int>(i));
    }
    return changed;
}

ChangedList WithEntriesMovedTo(const std::vector<FavoEntry>& before, const std::vector<PickedEntry>& picked, int to,
                               const ListRef& list)
{
    std::vector<int> rows = FindPicked(before, picked, list);
    std::vector<bool> moving = Marks(before.size(), rows);
    std::vector<FavoEntry> kept, moved;
    for (size_t i = 0; i < before.size(); ++i) (moving[i] ? moved : kept).push_back(before[i]);
    // `to` is a row of the list without the picked entries. Moving rows 0 and 2 of A B C D E to 4
    // keeps B D E, clamps `to` to 3 and gives B D E A C, with rows 3 and 4 selected.
    to = std::clamp(to, 0, static_cast<int>(kept.size()));
    kept.insert(kept.begin() + to, moved.begin(), moved.end());
    return Numbered(std::move(kept), moved.empty() ? -1 : to, static_cast<int>(moved.size()));
}
