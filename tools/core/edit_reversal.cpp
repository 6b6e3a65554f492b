#include "edit_reversal.h"

#include <algorithm>

#include "entry_identity.h"

namespace {
size_t At(int index)
{
    return static_cast<size_t>(index);
}

// What the edit did to each entry it found and each it left, by their identity.
struct EditOfEntries {
    EntryAlignment alignment;            // found -> left
    std::vector<bool> written;           // per entry left: added, or changed in its texts
    std::vector<bool> toPlace;           // per entry found: removed or moved by the edit
};

EditOfEntries EditBetween(const std::vector<FavoEntry>& found, const std::vector<FavoEntry>& left,
                          const std::vector<int>& moved)
{
    EditOfEntries edit{AlignEntries(found, left, {moved, true}), std::vector<bool>(left.size(), false),
                       std::vector<bool>(found.size(), false)};
    for (size_t i = 0; i < left.size(); ++i) {
        int j = edit.alignment.earlierOf[i];
        edit.written[i] = j < 0 || !SameTexts(found[At(j)], left[i]);
    }
    for (size_t j = 0; j < found.size(); ++j) edit.toPlace[j] = edit.alignment.laterOf[j] < 0 || edit.alignment.moved[j];
    return edit;
}

TakeBackRefusal RefusalOf(TakeBackRefusal::Kind kind, const FavoEntry& entry, bool moved = false)
{
    TakeBackRefusal refusal;
    refusal.kind = kind;
    refusal.entry = entry;
    refusal.moved = moved;
    return refusal;
}

[[noreturn]] void Refuse(TakeBackRefusal refusal, const std::vector<FavoEntry>& left, const std::vector<FavoEntry>& now)
{
    refusal.since = ChangesBetween(left, now);
    throw ChangedSinceEdit(std::move(refusal));
}

// One entry of the result, with its place in the list as the edit found it (-1: another program's).
struct Item {
    FavoEntry entry;
    int found = -1;
    bool movedBack = false;
    bool touched = false;  // put back, moved back or set back by the take-back
};
}  // namespace

std::vector<ListChange> ChangesBetween(const std::vector<FavoEntry>& left, const std::vector<FavoEntry>& now)
{
    EntryAlignment alignment = AlignEntries(left, now);
    std::vector<ListChange> changes;
    for (size_t k = 0; k < now.size(); ++k) {
        int i = alignment.earlierOf[k];
        if (i < 0)
            changes.push_back({ListChange::Kind::added, now[k].name, std::nullopt});
        else if (left[At(i)].name != now[k].name)
            changes.push_back({ListChange::Kind::renamed, now[k].name, left[At(i)].name});
        else if (!SameTexts(left[At(i)], now[k]))
            changes.push_back({ListChange::Kind::changed, now[k].name, std::nullopt});
    }
    for (size_t i = 0; i < left.size(); ++i)
        if (alignment.laterOf[i] < 0) changes.push_back({ListChange::Kind::removed, left[i].name, std::nullopt});
    for (size_t i = 0; i < left.size(); ++i)
        if (alignment.moved[i]) changes.push_back({ListChange::Kind::moved, now[At(alignment.laterOf[i])].name, std::nullopt});
    return changes;
}

TakenBack WithEditTakenBack(const std::vector<FavoEntry>& found, const std::vector<FavoEntry>& left,
                            const std::vector<FavoEntry>& now, const std::vector<int>& moved)
{
    EditOfEntries edit = EditBetween(found, left, moved);
    EntryAlignment since = AlignEntries(left, now, {{}, false});

    // What the edit wrote must be there as it left it, and what it moved must be there.
    for (size_t i = 0; i < left.size(); ++i) {
        int j = edit.alignment.earlierOf[i], k = since.laterOf[i];
        bool movedIt = j >= 0 && edit.alignment.moved[At(j)];
        if (!edit.written[i] && !movedIt) continue;
        if (k < 0) Refuse(RefusalOf(TakeBackRefusal::Kind::entryGone, left[i], movedIt && !edit.written[i]), left, now);
        if (edit.written[i] && !SameTexts(now[At(k)], left[i]))
            Refuse(RefusalOf(TakeBackRefusal::Kind::entryChanged, left[i]), left, now);
    }

    // The list as it is now without what the edit added or moved, with what it changed set back.
    std::vector<Item> base;
    std::vector<int> placeOf(found.size(), -1);
    std::optional<size_t> takenAwayAt;  // the slot of `base` where the first entry the edit added was
    for (size_t k = 0; k < now.size(); ++k) {
        int i = since.earlierOf[k];
        int j = i < 0 ? -1 : edit.alignment.earlierOf[At(i)];
        if (i < 0) {
            base.push_back({now[k]});
        } else if (j >= 0 && !edit.toPlace[At(j)]) {
            placeOf[At(j)] = static_cast<int>(base.size());
            bool setBack = edit.written[At(i)];
            base.push_back({setBack ? found[At(j)] : now[k], j, false, setBack});
        } else if (j < 0 && !takenAwayAt) {
            takenAwayAt = base.size();
        }
    }

    // Each run of entries the edit removed or moved goes back between the entries around it.
    struct Insertion {
        size_t slot;  // goes before base[slot]
        Item item;
    };
    std::vector<Insertion> insertions;
    for (size_t first = 0; first < found.size();) {
        if (!edit.toPlace[first]) {
            ++first;
            continue;
        }
        size_t end = first;
        while (end < found.size() && edit.toPlace[end]) ++end;
        int before = first == 0 ? -1 : placeOf[first - 1], after = end == found.size() ? -1 : placeOf[end];
        bool beforeIsEntry = first > 0, afterIsEntry = end < found.size();
        std::optional<size_t> slot;
        if (before >= 0 && after >= 0) {
            if (after == before + 1) slot = static_cast<size_t>(after);
        } else if (before >= 0) {
            slot = static_cast<size_t>(before) + 1;
        } else if (after >= 0) {
            slot = static_cast<size_t>(after);
        } else if (!beforeIsEntry || base.empty()) {
            slot = 0;
        } else if (!afterIsEntry) {
            slot = base.size();
        }
        std::vector<Item> run;
        for (size_t j = first; j < end; ++j) {
            int i = edit.alignment.laterOf[j];
            if (i < 0) run.push_back({found[j], static_cast<int>(j), false, true});
            else run.push_back({edit.written[At(i)] ? found[j] : now[At(since.laterOf[At(i)])], static_cast<int>(j), true, true});
        }
        if (!slot) {
            TakeBackRefusal refusal = RefusalOf(before < 0 && after < 0 ? TakeBackRefusal::Kind::neighboursGone
                                                                        : TakeBackRefusal::Kind::neighboursApart,
                                                run.front().entry);
            refusal.count = run.size();
            if (beforeIsEntry) refusal.before = found[first - 1];
            if (afterIsEntry) refusal.after = found[end];
            Refuse(std::move(refusal), left, now);
        }
        for (Item& item : run) insertions.push_back({*slot, std::move(item)});
        first = end;
    }

    TakenBack result;
    size_t next = 0;
    int takenAwayRow = -1;
    auto add = [&result](Item item) {
        if (item.movedBack) result.movedRows.push_back(static_cast<int>(result.entries.size()));
        if (item.touched) result.touchedRows.push_back(static_cast<int>(result.entries.size()));
        item.entry.number = static_cast<long>(result.entries.size() + 1);
        result.entries.push_back(std::move(item.entry));
    };
    // Insertions are in the order of the list as found, and so is each slot's share of them.
    std::stable_sort(insertions.begin(), insertions.end(),
                     [](const Insertion& a, const Insertion& b) { return a.slot < b.slot; });
    for (size_t slot = 0; slot <= base.size(); ++slot) {
        if (takenAwayAt == slot) takenAwayRow = static_cast<int>(result.entries.size());
        for (; next < insertions.size() && insertions[next].slot == slot; ++next) add(std::move(insertions[next].item));
        if (slot < base.size()) add(std::move(base[slot]));
    }
    // Where it only took entries away: the row now at their place, or the last after the end.
    if (result.touchedRows.empty() && takenAwayRow >= 0 && !result.entries.empty())
        result.touchedRows.push_back(std::min(takenAwayRow, static_cast<int>(result.entries.size()) - 1));
    return result;
}
