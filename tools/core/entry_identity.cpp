#include "entry_identity.h"

#include <algorithm>

namespace {
// How many texts the two hold alike, counting only texts that are there and not empty.
int SharedTexts(const FavoEntry& a, const FavoEntry& b)
{
    int shared = 0;
    for (const EntryField& field : kEntryFields) {
        const std::optional<std::string>&x = a.*field.text, &y = b.*field.text;
        if (x && y && !x->empty() && *x == *y) ++shared;
    }
    return shared;
}

// The same Name, Path or URL, there and not empty: texts that tell one favorite from another
// (a CabiPath or a TAG is often shared by many).
bool SharesAMark(const FavoEntry& a, const FavoEntry& b)
{
    for (auto text : {&FavoEntry::name, &FavoEntry::path, &FavoEntry::url})
        if ((a.*text) && (b.*text) && !(a.*text)->empty() && *(a.*text) == *(b.*text)) return true;
    return false;
}

size_t At(int index)
{
    return static_cast<size_t>(index);
}

// The pairs of a longest common subsequence of a[as] and b[bs], weighing each pair by
// weight(i, j) (0: no pair), as (index in a, index in b) in order.
template <typename Weight>
std::vector<std::pair<int, int>> HeaviestRun(const std::vector<int>& as, const std::vector<int>& bs, Weight weight)
{
    size_t n = as.size(), m = bs.size();
    std::vector<std::vector<long>> best(n + 1, std::vector<long>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;) {
            long w = weight(as[i], bs[j]);
            best[i][j] = std::max({best[i + 1][j], best[i][j + 1], w > 0 ? best[i + 1][j + 1] + w : 0L});
        }
    std::vector<std::pair<int, int>> pairs;
    for (size_t i = 0, j = 0; i < n && j < m;) {
        long w = weight(as[i], bs[j]);
        if (w > 0 && best[i][j] == best[i + 1][j + 1] + w) {
            pairs.emplace_back(as[i], bs[j]);
            ++i, ++j;
        } else if (best[i + 1][j] >= best[i][j + 1]) {
            ++i;
        } else {
            ++j;
        }
    }
    return pairs;
}

std::vector<int> Indices(size_t count)
{
    std::vector<int> indices(count);
    for (size_t i = 0; i < count; ++i) indices[i] = static_cast<int>(i);
    return indices;
}

std::vector<bool> Marks(size_t count, const std::vector<int>& indices)
{
    std::vector<bool> marks(count, false);
    for (int index : indices)
        if (index >= 0 && static_cast<size_t>(index) < count) marks[static_cast<size_t>(index)] = true;
    return marks;
}
}  // namespace

bool SameTexts(const FavoEntry& a, const FavoEntry& b)
{
    return a.name == b.name && a.cabiPath == b.cabiPath && a.path == b.path && a.url == b.url && a.tag == b.tag;
}

EntryAlignment AlignEntries(const std::vector<FavoEntry>& earlier, const std::vector<FavoEntry>& later,
                            const AlignmentRules& rules)
{
    size_t n = earlier.size(), m = later.size();
    EntryAlignment alignment{std::vector<int>(n, -1), std::vector<int>(m, -1), std::vector<bool>(n, false)};
    auto pair = [&](int i, int j, bool moved) {
        alignment.laterOf[At(i)] = j;
        alignment.earlierOf[At(j)] = i;
        alignment.moved[At(i)] = moved;
    };
    std::vector<bool> knownMoved = Marks(m, rules.movedInLater);

    // 1. The longest run of equal texts in the same order, then the other equal texts, which moved.
    std::vector<int> notMoved;
    for (int j : Indices(m))
        if (!knownMoved[At(j)]) notMoved.push_back(j);
    std::vector<std::pair<int, int>> run = HeaviestRun(Indices(n), notMoved, [&](int i, int j) {
        return SameTexts(earlier[At(i)], later[At(j)]) ? 1L : 0L;
    });
    for (auto [i, j] : run) pair(i, j, false);
    for (int i : Indices(n)) {
        // Those known to have moved first, so that the move is read as made.
        for (bool movedOnes : {true, false})
            for (int j : Indices(m))
                if (alignment.laterOf[At(i)] < 0 && alignment.earlierOf[At(j)] < 0 &&
                    knownMoved[At(j)] == movedOnes &&
                    SameTexts(earlier[At(i)], later[At(j)]))
                    pair(i, j, true);
    }

    // 2. In each gap between two entries of the run (or a list's end and one of them).
    run.insert(run.begin(), {-1, -1});
    run.emplace_back(static_cast<int>(n), static_cast<int>(m));
    struct Gap {
        std::vector<int> as, bs;  // the entries of each read there, not paired yet
        bool betweenEntries;  // not at an end of the list
    };
    std::vector<Gap> gaps;
    for (size_t k = 0; k + 1 < run.size(); ++k) {
        auto [i0, j0] = run[k];
        auto [i1, j1] = run[k + 1];
        Gap gap{{}, {}, i0 >= 0 && i1 < static_cast<int>(n)};
        for (int i = i0 + 1; i < i1; ++i)
            if (alignment.laterOf[At(i)] < 0) gap.as.push_back(i);
        for (int j = j0 + 1; j < j1; ++j)
            if (alignment.earlierOf[At(j)] < 0) gap.bs.push_back(j);
        // Weighed so that more pairs come first, then more texts shared.
        for (auto [i, j] : HeaviestRun(gap.as, gap.bs, [&](int i, int j) {
                 int shared = SharedTexts(earlier[At(i)], later[At(j)]);
                 return shared > 0 ? 16L + shared : 0L;
             }))
            pair(i, j, false);
        gaps.push_back(gap);
    }

    // 3. Moved and changed: an entry of each read, not paired yet, that share a Name, Path or
    // URL that no other such entry shares with them.
    std::vector<int> as, bs;
    for (int i : Indices(n))
        if (alignment.laterOf[At(i)] < 0) as.push_back(i);
    for (int j : Indices(m))
        if (alignment.earlierOf[At(j)] < 0) bs.push_back(j);
    auto onlyMatch = [&](int i, const std::vector<int>& among, bool fromEarlier) {
        int match = -1;
        for (int j : among) {
            const FavoEntry &a = fromEarlier ? earlier[At(i)] : earlier[At(j)], &b = fromEarlier ? later[At(j)] : later[At(i)];
            if (!SharesAMark(a, b)) continue;
            if (match >= 0) return -1;
            match = j;
        }
        return match;
    };
    for (int i : as) {
        int j = onlyMatch(i, bs, true);
        if (j >= 0 && onlyMatch(j, as, false) == i) pair(i, j, true);
    }

    // 4. The only entry of its gap in both reads, between two entries of the run, paired with none.
    for (const Gap& gap : gaps)
        if (rules.byPlaceAlone && gap.as.size() == 1 && gap.bs.size() == 1 && gap.betweenEntries &&
            alignment.laterOf[At(gap.as[0])] < 0 && alignment.earlierOf[At(gap.bs[0])] < 0)
            pair(gap.as[0], gap.bs[0], false);
    return alignment;
}
