// Undo and redo against a model: another program's random edits (add, remove, move, set,
// import, import replacing the list) interleaved with an editor's edits, undos and redos.
// The model knows each entry by an identity of its own and takes an edit back by the rule of
// edit_reversal.h; the core knows entries only by what two reads of the list hold. After each
// undo or redo the core's list equals the model's, or both refused.
//
// Every text is new when made and each entry has a URL that no set changes, so that two reads
// can always tell who is who (entry_identity.h); one whose every text changed would be
// another entry by that rule.
//
// QUENTIL_UNDO_SEED=N replays the runs of seed N; a failure prints its seed and run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/edit_reversal.h"
#include "core/entry_identity.h"

namespace {
struct Entry {
    int id;
    FavoEntry texts;
};
using List = std::vector<Entry>;

struct Step {
    List found, left;
    std::vector<int> movedIds;  // the entries the edit moved (the model's)
    std::vector<int> movedRows;  // their rows in `left` (the core's)
};

std::vector<FavoEntry> Texts(const List& list)
{
    std::vector<FavoEntry> texts;
    for (const Entry& entry : list) texts.push_back(entry.texts);
    for (size_t i = 0; i < texts.size(); ++i) texts[i].number = static_cast<long>(i + 1);
    return texts;
}

std::string Shown(const List& list)
{
    std::string shown;
    for (const Entry& entry : list)
        shown += (shown.empty() ? "" : " ") + entry.texts.name.value_or("") + (entry.texts.tag ? "#" + *entry.texts.tag : "");
    return "[" + shown + "]";
}

const Entry* WithId(const List& list, int id)
{
    for (const Entry& entry : list)
        if (entry.id == id) return &entry;
    return nullptr;
}

int IndexOf(const List& list, int id)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].id == id) return static_cast<int>(i);
    return -1;
}

bool Has(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The rule of edit_reversal.h on true identities: the list as the step's edit taken back
// from `now`, and the entries it moved back; nullopt where it is refused.
std::optional<List> ModelTakeBack(const Step& step, const List& now, std::vector<int>& movedBack)
{
    for (const Entry& left : step.left) {
        const Entry* found = WithId(step.found, left.id);
        const Entry* there = WithId(now, left.id);
        bool wrote = !found || !SameTexts(found->texts, left.texts);
        if ((wrote || Has(step.movedIds, left.id)) && !there) return std::nullopt;
        if (wrote && !SameTexts(there->texts, left.texts)) return std::nullopt;
    }
    auto toPlace = [&](const Entry& found) { return !WithId(step.left, found.id) || Has(step.movedIds, found.id); };
    List base;
    for (const Entry& entry : now) {
        const Entry* found = WithId(step.found, entry.id);
        bool added = !found && WithId(step.left, entry.id);
        if (added || (found && toPlace(*found))) continue;
        base.push_back(found ? *found : entry);  // what the edit changed gets its texts back
        if (found && !SameTexts(WithId(step.left, entry.id)->texts, found->texts)) continue;
        base.back().texts = entry.texts;
    }
    std::vector<std::pair<size_t, Entry>> insertions;
    for (size_t first = 0; first < step.found.size();) {
        if (!toPlace(step.found[first])) {
            ++first;
            continue;
        }
        size_t end = first;
        while (end < step.found.size() && toPlace(step.found[end])) ++end;
        bool beforeIsEntry = first > 0, afterIsEntry = end < step.found.size();
        int before = beforeIsEntry ? IndexOf(base, step.found[first - 1].id) : -1;
        int after = afterIsEntry ? IndexOf(base, step.found[end].id) : -1;
        int slot = -1;
        if (before >= 0 && after >= 0) slot = after == before + 1 ? after : -1;
        else if (before >= 0) slot = before + 1;
        else if (after >= 0) slot = after;
        else if (!beforeIsEntry || base.empty()) slot = 0;
        else if (!afterIsEntry) slot = static_cast<int>(base.size());
        if (slot < 0) return std::nullopt;
        for (size_t j = first; j < end; ++j) {
            const Entry* moved = WithId(now, step.found[j].id);
            insertions.emplace_back(static_cast<size_t>(slot), moved ? *moved : step.found[j]);
        }
        first = end;
    }
    std::stable_sort(insertions.begin(), insertions.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    List result;
    size_t next = 0;
    for (size_t slot = 0; slot <= base.size(); ++slot) {
        for (; next < insertions.size() && insertions[next].first == slot; ++next) {
            if (WithId(now, insertions[next].second.id)) movedBack.push_back(insertions[next].second.id);
            result.push_back(insertions[next].second);
        }
        if (slot < base.size()) result.push_back(base[slot]);
    }
    return result;
}

struct ModelRun {
    std::mt19937 random;
    List list;
    std::vector<Step> undo, redo;
    int nextId = 0, nextText = 0;
    int undone = 0, refused = 0;

    explicit ModelRun(unsigned seed) : random(seed) {}

    size_t Below(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); }
    bool OneIn(size_t count) { return Below(count) == 0; }
    std::string Fresh(const char* prefix) { return prefix + std::to_string(nextText++); }

    Entry New()
    {
        Entry entry{nextId++, {}};
        entry.texts.name = Fresh("n");
        entry.texts.url = Fresh("https://u");
        if (OneIn(2)) entry.texts.tag = Fresh("t");
        return entry;
    }
    int Row() { return list.empty() ? -1 : static_cast<int>(Below(list.size())); }
    void Set(int row)
    {
        Entry& entry = list[static_cast<size_t>(row)];
        if (OneIn(2)) entry.texts.name = Fresh("n");
        else entry.texts.tag = OneIn(4) ? std::nullopt : std::optional<std::string>(Fresh("t"));
    }
    // `rows` (in list order) to `to` of the list without them, as the window's moves go;
    // the ids moved.
    std::vector<int> Move(std::vector<int> rows, size_t to)
    {
        List kept, moved;
        for (size_t i = 0; i < list.size(); ++i) (Has(rows, static_cast<int>(i)) ? moved : kept).push_back(list[i]);
        to = std::min(to, kept.size());
        kept.insert(kept.begin() + static_cast<long>(to), moved.begin(), moved.end());
        list = kept;
        std::vector<int> ids;
        for (const Entry& entry : moved) ids.push_back(entry.id);
        return ids;
    }

    void ForeignEdit()
    {
        switch (Below(list.size() > 10 ? 2 : 6)) {
        case 0: if (!list.empty()) list.erase(list.begin() + static_cast<long>(Below(list.size()))); break;
        case 1: if (int row = Row(); row >= 0) Move({row}, Below(list.size())); break;
        case 2: if (int row = Row(); row >= 0) Set(row); break;
        case 3: list.push_back(New()); break;
        case 4: for (size_t n = 1 + Below(3); n-- > 0;) list.push_back(New()); break;
        case 5:
            list.clear();
            for (size_t n = Below(5); n-- > 0;) list.push_back(New());
            break;
        }
    }

    void EditorEdit()
    {
        Step step{list, {}, {}, {}};
        switch (Below(list.empty() ? 1 : 4)) {
        case 0:
            for (size_t n = 1 + Below(2), at = Below(list.size() + 1); n-- > 0;) list.insert(list.begin() + static_cast<long>(at), New());
            break;
        case 1:
            for (size_t n = 1 + Below(std::min<size_t>(2, list.size())); n-- > 0;) list.erase(list.begin() + static_cast<long>(Below(list.size())));
            break;
        case 2:
            if (int row = Row(); row >= 0) Set(row);
            break;
        case 3: {
            std::vector<int> rows;
            for (size_t n = 1 + Below(2); n-- > 0;)
                if (int row = Row(); row >= 0 && !Has(rows, row)) rows.push_back(row);
            std::sort(rows.begin(), rows.end());
            if (!rows.empty()) step.movedIds = Move(rows, Below(list.size()));
            break;
        }
        }
        step.left = list;
        for (int id : step.movedIds) step.movedRows.push_back(IndexOf(list, id));
        undo.push_back(step);
        redo.clear();
    }

    // Undo (or Redo) by the core and by the model; false when they differ.
    ::testing::AssertionResult TakeBack(bool isRedo)
    {
        std::vector<Step>& from = isRedo ? redo : undo;
        std::vector<Step>& to = isRedo ? undo : redo;
        if (from.empty()) return ::testing::AssertionSuccess();
        Step step = from.back();
        from.pop_back();
        std::vector<int> movedBack;
        std::optional<List> expected = ModelTakeBack(step, list, movedBack);
        std::optional<TakenBack> taken;
        std::string refusal;
        try {
            taken = WithEditTakenBack(Texts(step.found), Texts(step.left), Texts(list), step.movedRows);
        } catch (const ChangedSinceEdit& refused) {
            refusal = " (refusal " + std::to_string(static_cast<int>(refused.refusal.kind)) + " naming " +
                      refused.refusal.entry.name.value_or("") + ")";
        }
        std::string what = std::string(isRedo ? "redo" : "undo") + " of " + Shown(step.found) + " -> " +
                           Shown(step.left) + " (moved rows " + ::testing::PrintToString(step.movedRows) + ") on " +
                           Shown(list);
        auto core = [&] {
            List shown;
            for (const FavoEntry& texts : taken->entries) shown.push_back({-1, texts});
            return Shown(shown);
        };
        if (!expected && taken) return ::testing::AssertionFailure() << what << ": the model refuses, the core gives " << core();
        if (expected && !taken) return ::testing::AssertionFailure() << what << ": the core refuses" << refusal << ", the model gives " << Shown(*expected);
        if (!expected) {
            ++refused;
            return ::testing::AssertionSuccess();
        }
        if (Texts(*expected) != taken->entries)
            return ::testing::AssertionFailure() << what << ": the model gives " << Shown(*expected) << ", the core " << core();
        std::vector<int> movedRows;
        for (int id : movedBack) movedRows.push_back(IndexOf(*expected, id));
        std::sort(movedRows.begin(), movedRows.end());
        if (movedRows != taken->movedRows) return ::testing::AssertionFailure() << what << ": other rows moved back";
        Step reverse{list, *expected, movedBack, taken->movedRows};
        list = *expected;
        to.push_back(reverse);
        ++undone;
        return ::testing::AssertionSuccess();
    }
};

unsigned SeedOfRuns()
{
    const char* given = std::getenv("QUENTIL_UNDO_SEED");
    return given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : 20261231u;
}

TEST(UndoModel, RandomEditsOfAnotherProgramAreKeptByEveryUndoAndRedo)
{
    unsigned seed = SeedOfRuns();
    std::printf("QUENTIL_UNDO_SEED=%u\n", seed);
    constexpr int kRuns = 400, kSteps = 60;
    int undone = 0, refused = 0;
    for (int r = 0; r < kRuns; ++r) {
        ModelRun run(seed + static_cast<unsigned>(r));
        for (int i = 0; i < 4; ++i) run.list.push_back(run.New());
        for (int s = 0; s < kSteps; ++s) {
            size_t what = run.Below(20);
            ::testing::AssertionResult same = ::testing::AssertionSuccess();
            if (what < 8) run.ForeignEdit();
            else if (what < 13) run.EditorEdit();
            else same = run.TakeBack(what >= 17);
            ASSERT_TRUE(same) << "seed " << seed << ", run " << r << " (QUENTIL_UNDO_SEED=" << seed + static_cast<unsigned>(r)
                              << " replays it first), step " << s;
        }
        undone += run.undone;
        refused += run.refused;
    }
    std::printf("%d undos and redos done, %d refused\n", undone, refused);
    // Most are done: the rule refuses only where a place is truly unclear.
    EXPECT_GT(undone, 2 * refused);
}
}  // namespace
