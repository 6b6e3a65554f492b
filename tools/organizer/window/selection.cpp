#include "window/selection.h"
#include "texts/action_words.h"
#include "texts/ui_text.h"

#include <algorithm>

#include "controls/list_view.h"
#include "core/utf8.h"

const FavoEntry& EntryOfRow(const Page& page, int row)
{
    size_t position = static_cast<size_t>(page.shown.positions[static_cast<size_t>(row)]);
    return position < page.entries.size() ? page.entries[position] : page.shown.entries[static_cast<size_t>(row)];
}

std::optional<std::string> NameInWords(const Page& page, const PickedEntry& picked)
{
    int row = RowOfPosition(page.shown, picked.row);
    if (row < 0) return picked.seen.name;
    const std::optional<std::string>& shown = page.shown.entries[static_cast<size_t>(row)].name;
    return shown && shown != picked.seen.name ? NotTextName(WideFromUtf8(*shown)) : picked.seen.name;
}

std::optional<std::pair<int, FavoEntry>> Selected(Organizer& organizer)
{
    const Page& page = CurrentPage(organizer);
    int row = SelectedRow(page.view);
    if (row < 0 || static_cast<size_t>(row) >= page.shown.entries.size()) return std::nullopt;
    return std::make_pair(page.shown.positions[static_cast<size_t>(row)], EntryOfRow(page, row));
}

std::vector<PickedEntry> Picked(Organizer& organizer)
{
    const Page& page = CurrentPage(organizer);
    std::vector<PickedEntry> picked;
    for (int row : SelectedRows(page.view))
        if (static_cast<size_t>(row) < page.shown.entries.size())
            picked.push_back({page.shown.positions[static_cast<size_t>(row)], EntryOfRow(page, row)});
    std::sort(picked.begin(), picked.end(), [](const PickedEntry& a, const PickedEntry& b) { return a.row < b.row; });
    return picked;
}

std::vector<FavoEntry> EntriesOf(const std::vector<PickedEntry>& picked)
{
    std::vector<FavoEntry> entries;
    for (const PickedEntry& entry : picked) entries.push_back(entry.seen);
    return entries;
}

std::vector<std::optional<std::string>> NamesOf(const Page& page, const std::vector<PickedEntry>& picked)
{
    std::vector<std::optional<std::string>> names;
    for (const PickedEntry& entry : picked) names.push_back(NameInWords(page, entry));
    return names;
}

std::wstring EntryWordsOf(const Page& page, const PickedEntry& picked)
{
    FavoEntry entry = picked.seen;
    entry.name = NameInWords(page, picked);
    return EntryWords(entry);
}

std::wstring SelectionWords(const Page& page, const std::vector<PickedEntry>& picked)
{
    return picked.size() == 1 ? EntryWordsOf(page, picked.front())
                              : Text(IDS_SELECTION_MANY, {std::to_wstring(picked.size())});
}
