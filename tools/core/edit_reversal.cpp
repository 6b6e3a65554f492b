#include "edit_reversal.h"

#include <algorithm>


namespace {
bool SameTexts(const FavoEntry& a, const FavoEntry& b)
{
    return a.name == b.name && a.cabiPath == b.cabiPath && a.path == b.path && a.url == b.url && a.tag == b.tag;
}

std::string Quoted(const FavoEntry& entry)
{
    return "\"" + entry.name.value_or("") + "\"";
}

// Each entry of `a` paired with one of equal texts in `b`: first the longest run that both
// hold in the same order (inOrder), then the rest of equal texts (moved). -1 where none.
struct Pairing {
    std::vector<int> aToB;
    std::vector<bool> inOrder;
};

Pairing Pair(const std::vector<FavoEntry>& a, const std::vector<FavoEntry>& b)
{
    size_t n = a.size(), m = b.size();
    // common[i][j]: the longest common run of a[i..] and b[j..].
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            common[i][j] = SameTexts(a[i], b[j]) ? common[i + 1][j + 1] + 1
                                                 : std::max(common[i + 1][j], common[i][j + 1]);
    Pairing pairing{std::vector<int>(n, -1), std::vector<bool>(n, false)};
    std::vector<bool> taken(m, false);
    for (size_t i = 0, j = 0; i < n && j < m;) {
        if (SameTexts(a[i], b[j]) && common[i][j] == common[i + 1][j + 1] + 1) {
            pairing.aToB[i] = static_cast<int>(j);
            pairing.inOrder[i] = true;
            taken[j] = true;
            ++i, ++j;
        } else if (common[i + 1][j] >= common[i][j + 1]) {
            ++i;
        } else {
            ++j;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        if (pairing.aToB[i] >= 0) continue;
        for (size_t j = 0; j < m; ++j)
            if (!taken[j] && SameTexts(a[i], b[j])) {
                pairing.aToB[i] = static_cast<int>(j);
                taken[j] = true;
                break;
            }
    }
    return pairing;
}

std::string Joined(const std::vector<std::string>& parts)
{
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i)
        joined += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return joined;
}

struct Item {
    FavoEntry entry;
    int foundIndex;  // its place in the list as the edit found it; -1 for another program's entry
};

// Where the entry found at `index` goes back: after the nearest entry found before it that is
// still there, else before the nearest one found after it.
size_t PlaceOf(const std::vector<Item>& items, int index)
{
    int before = -1, after = -1;
    for (size_t k = 0; k < items.size(); ++k) {
        int at = items[k].foundIndex;
        if (at < 0) continue;
        if (at < index && (before < 0 || at > items[static_cast<size_t>(before)].foundIndex)) before = static_cast<int>(k);
        if (at > index && (after < 0 || at < items[static_cast<size_t>(after)].foundIndex)) after = static_cast<int>(k);
    }
    if (before >= 0) return static_cast<size_t>(before) + 1;
    if (after >= 0) return static_cast<size_t>(after);
    return std::min(static_cast<size_t>(index), items.size());
}
}  // namespace

std::vector<std::string> ChangesBetween(const std::vector<FavoEntry>& left, const std::vector<FavoEntry>& now)
{
    Pairing pairing = Pair(left, now);
    std::vector<bool> paired(now.size(), false), consumed(left.size(), false);
    for (size_t i = 0; i < left.size(); ++i)
        if (pairing.aToB[i] >= 0) paired[static_cast<size_t>(pairing.aToB[i])] = consumed[i] = true;
    std::vector<std::string> changes;
    for (size_t k = 0; k < now.size(); ++k) {
        if (paired[k]) continue;
        // A new entry where one went, of the same Name or at the same place: that one changed.
        size_t same = left.size();
        for (size_t i = 0; i < left.size() && same == left.size(); ++i)
            if (!consumed[i] && left[i].name == now[k].name) same = i;
        if (same == left.size() && k < left.size() && !consumed[k]) same = k;
        if (same == left.size()) {
            changes.push_back("added " + Quoted(now[k]));
            continue;
        }
        consumed[same] = true;
        changes.push_back(left[same].name == now[k].name ? "changed " + Quoted(now[k])
                                                         : "renamed " + Quoted(left[same]) + " to " + Quoted(now[k]));
    }
    for (size_t i = 0; i < left.size(); ++i)
        if (!consumed[i]) changes.push_back("removed " + Quoted(left[i]));
    for (size_t i = 0; i < left.size(); ++i)
        if (pairing.aToB[i] >= 0 && !pairing.inOrder[i]) changes.push_back("moved " + Quoted(left[i]));
    return changes;
}

std::vector<FavoEntry> WithEditTakenBack(const std::vector<FavoEntry>& found, const std::vector<FavoEntry>& left,
                                         const std::vector<FavoEntry>& now)
{
    Pairing edit = Pair(left, found), since = Pair(left, now);
    std::vector<std::string> gone;
    for (size_t i = 0; i < left.size(); ++i) {
        bool untouched = edit.aToB[i] >= 0 && edit.inOrder[i];
        if (!untouched && since.aToB[i] < 0)
            gone.push_back(Quoted(left[i]) + (edit.aToB[i] < 0 ? ", which it wrote," : ", which it moved,"));
    }
    if (!gone.empty())
        throw ChangedSinceEdit("the entry " + Joined(gone) + " is no longer in the list as the edit left it: "
                                      "another program has " + Joined(ChangesBetween(left, now)) + " since, and "
                                      "taking the edit back would undo that");

    std::vector<int> nowToLeft(now.size(), -1);
    for (size_t i = 0; i < left.size(); ++i)
        if (since.aToB[i] >= 0) nowToLeft[static_cast<size_t>(since.aToB[i])] = static_cast<int>(i);
    // Entries the edit neither wrote nor moved stay where they are now; another program's too.
    // (One that another program removed since stays removed.)
    std::vector<bool> untouched(found.size(), false);
    for (size_t i = 0; i < left.size(); ++i)
        if (edit.aToB[i] >= 0 && edit.inOrder[i]) untouched[static_cast<size_t>(edit.aToB[i])] = true;
    std::vector<Item> items;
    for (size_t k = 0; k < now.size(); ++k) {
        int i = nowToLeft[k];
        if (i < 0) {
            items.push_back({now[k], -1});
        } else if (edit.aToB[static_cast<size_t>(i)] >= 0 && edit.inOrder[static_cast<size_t>(i)]) {
            items.push_back({now[k], edit.aToB[static_cast<size_t>(i)]});
        }
    }
    // What the edit removed, changed or moved goes back to its place.
    for (size_t j = 0; j < found.size(); ++j) {
        if (untouched[j]) continue;
        int index = static_cast<int>(j);
        items.insert(items.begin() + static_cast<long>(PlaceOf(items, index)), Item{found[j], index});
    }
    std::vector<FavoEntry> result;
    for (Item& item : items) {
        item.entry.number = static_cast<long>(result.size() + 1);
        result.push_back(std::move(item.entry));
    }
    return result;
}
