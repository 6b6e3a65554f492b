/*
 * Works out what a list becomes when several entries are removed, inserted, moved or sorted
 * together, as functions that leave their input untouched. Edits of picked entries first go
 * through FindPicked, which turns what the user saw into rows of the list as it is now, or throws
 * before anything is built. Each result then passes through Numbered, which numbers the entries
 * afresh and says which rows to select.
 */
#include "edits/selection_changes.h"

#include <algorithm>
#include <cstdlib>

#include "core/failure.h"

namespace {
// Numbers 1..n; `select` and the `count` - 1 rows after it to be selected.
ChangedList Numbered(std::vector<FavoEntry> entries, int select, int count)
{
    // Numbers follow position, so the ones entries arrive with don't matter: a pasted entry
    // numbered 7 that lands in row 0 becomes 1.
    for (size_t i = 0; i < entries.size(); ++i) entries[i].number = static_cast<long>(i + 1);
    ChangedList changed{std::move(entries), select, {}};
    for (int row = 1; row < count; ++row) changed.selectMore.push_back(select + row);
    return changed;
}

// `rows` must be valid indexes below `size`, as those from FindPicked are; nothing here checks
// them.
std::vector<bool> Marks(size_t size, const std::vector<int>& rows)
{
    std::vector<bool> marked(size, false);
    for (int row : rows) marked[static_cast<size_t>(row)] = true;
    return marked;
}
}  // namespace

std::vector<int> FindPicked(const std::vector<FavoEntry>& before, const std::vector<PickedEntry>& picked,
                            const std::string& listName)
{
    std::vector<int> rows;
    std::vector<bool> taken(before.size(), false);
    for (const PickedEntry& entry : picked) {
        // Two equal entries picked are two rows: each is the nearest one not taken yet.
        int row = -1;
        for (size_t i = 0; i < before.size(); ++i) {
            // The number is left out of the comparison, since it changes whenever an entry above
            // is added or removed; only the other fields must match.
            FavoEntry seen = entry.seen;
            seen.number = before[i].number;
            int distance = std::abs(static_cast<int>(i) - entry.row);
            // On equal distance the upper row stays, as the comparison is strict: an entry picked
            // at row 3 with equals at 2 and 4 is found at 2.
            if (!taken[i] && before[i] == seen && (row < 0 || distance < std::abs(row - entry.row)))
                row = static_cast<int>(i);
        }
        if (row < 0)
            throw FavoFailure(kExitUsage, "the entry \"" + entry.seen.name.value_or("") + "\" is no longer in list " +
                                              listName + ": another program changed the list. Nothing was changed.");
        taken[static_cast<size_t>(row)] = true;
        rows.push_back(row);
    }
    // Sorted because callers read front() and back() as the topmost and bottommost rows.
    std::sort(rows.begin(), rows.end());
    return rows;
}

ChangedList WithoutEntries(const std::vector<FavoEntry>& before, const std::vector<PickedEntry>& picked,
                           const std::string& listName)
{
    std::vector<int> rows = FindPicked(before, picked, listName);
    std::vector<bool> removed = Marks(before.size(), rows);
    std::vector<FavoEntry> after;
    for (size_t i = 0; i < before.size(); ++i)
        if (!removed[i]) after.push_back(before[i]);
    // Selects what moved into the first removed row, or the last entry left: removing rows 3 and 4
    // of five gives min(3, 2) = 2. With nothing left this is -1, no selection.
    int select = rows.empty() ? -1 : std::min(rows.front(), static_cast<int>(after.size()) - 1);
    return Numbered(std::move(after), select, select < 0 ? 0 : 1);
}

ChangedList WithEntriesInserted(const std::vector<FavoEntry>& before, const std::vector<FavoEntry>& added, int at)
{
    // The list may have become shorter since the row was chosen; begin() + at must stay within it.
    at = std::clamp(at, 0, static_cast<int>(before.size()));
    std::vector<FavoEntry> after = before;
    after.insert(after.begin() + at, added.begin(), added.end());
    return Numbered(std::move(after), added.empty() ? -1 : at, static_cast<int>(added.size()));
}

ChangedList WithEntriesShifted(const std::vector<FavoEntry>& before, const std::vector<PickedEntry>& picked, int by,
                               const std::string& listName)
{
    std::vector<int> rows = FindPicked(before, picked, listName);
    // Returning here also keeps front() and back() below from reading an empty vector.
    if (rows.empty()) return Numbered(before, -1, 0);
    if ((by < 0 && rows.front() == 0) || (by > 0 && rows.back() == static_cast<int>(before.size()) - 1))
        throw FavoFailure(kExitUsage, std::string("the selection is at the ") + (by < 0 ? "top" : "bottom") +
                                          " of list " + listName + " already. Nothing was changed.");
    std::vector<FavoEntry> after = before;
    // char, not bool: std::swap needs references to real elements, which vector<bool> does not
    // give.
    std::vector<char> movedMarks(before.size(), 0);
    for (int row : rows) movedMarks[static_cast<size_t>(row)] = 1;
    // Each picked entry trades places with the unpicked one beside it, nearest first.
    if (by < 0) {
        // Walking down lets a block move whole: with B and C picked in A B C D, B passes A, then C
        // passes A, giving B C A D.
        for (size_t i = 1; i < after.size(); ++i)
            if (movedMarks[i] && !movedMarks[i - 1]) {
                std::swap(after[i], after[i - 1]);
                std::swap(movedMarks[i], movedMarks[i - 1]);
            }
    } else {
        // The mirror image, from the last row but one upwards, so the lowest entry of a block
        // makes room first.
        for (size_t i = after.size() - 1; i-- > 0;)
            if (movedMarks[i] && !movedMarks[i + 1]) {
                std::swap(after[i], after[i + 1]);
                std::swap(movedMarks[i], movedMarks[i + 1]);
            }
    }
    ChangedList changed = Numbered(std::move(after), -1, 0);
    // The marks travelled with their entries, so they now give the new rows, which may have gaps
    // that Numbered's run of rows can't express.
    for (size_t i = 0; i < movedMarks.size(); ++i) {
        if (!movedMarks[i]) continue;
        if (changed.select < 0) changed.select = static_cast<int>(i);
        else changed.selectMore.push_back(static_cast<int>(i));
    }
    return changed;
}

ChangedList WithEntriesMovedTo(const std::vector<FavoEntry>& before, const std::vector<PickedEntry>& picked, int to,
                               const std::string& listName)
{
    std::vector<int> rows = FindPicked(before, picked, listName);
    std::vector<bool> moving = Marks(before.size(), rows);
    std::vector<FavoEntry> kept, moved;
    for (size_t i = 0; i < before.size(); ++i) (moving[i] ? moved : kept).push_back(before[i]);
    // `to` counts rows after the picked ones are taken out: moving A to 2 in A B C D leaves B C D
    // and gives B C A D.
    to = std::clamp(to, 0, static_cast<int>(kept.size()));
    kept.insert(kept.begin() + to, moved.begin(), moved.end());
    return Numbered(std::move(kept), moved.empty() ? -1 : to, static_cast<int>(moved.size()));
}

ChangedList SortedBy(const std::vector<FavoEntry>& before, EntryKey key, bool descending)
{
    std::vector<FavoEntry> after;
    for (size_t position : SortedPositions(before, key, descending)) after.push_back(before[position]);
    return Numbered(std::move(after), -1, 0);
}
