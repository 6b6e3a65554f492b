#include "controls/drop_place.h"

#include <algorithm>

int DropPosition(const ShownRows& shown, size_t listSize, int from, int over)
{
    if (listSize == 0 || over == from) return -1;
    if (over >= 0 && static_cast<size_t>(over) < shown.positions.size()) return shown.positions[static_cast<size_t>(over)];
    return static_cast<int>(listSize) - 1;
}

int DropMarkRow(const ShownRows& shown, size_t listSize, const std::vector<int>& picked, int to)
{
    std::vector<bool> moving(listSize, false);
    for (int position : picked)
        if (position >= 0 && static_cast<size_t>(position) < listSize) moving[static_cast<size_t>(position)] = true;
    std::vector<int> kept, moved;
    for (size_t i = 0; i < listSize; ++i) (moving[i] ? moved : kept).push_back(static_cast<int>(i));
    if (moved.empty()) return -1;
    auto at = static_cast<size_t>(std::clamp(to, 0, static_cast<int>(kept.size())));
    std::vector<int> after = kept;
    after.insert(after.begin() + static_cast<long>(at), moved.begin(), moved.end());
    bool unchanged = true;
    for (size_t i = 0; i < after.size() && unchanged; ++i) unchanged = after[i] == static_cast<int>(i);
    if (unchanged) return -1;
    // The first list position below the line: the one after the entry that ends above them.
    int below = at == 0 ? kept.empty() ? 0 : kept.front() : kept[at - 1] + 1;
    for (size_t row = 0; row < shown.positions.size(); ++row)
        if (shown.positions[row] >= below) return static_cast<int>(row);
    return static_cast<int>(shown.positions.size());
}
