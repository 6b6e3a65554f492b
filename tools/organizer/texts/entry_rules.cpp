/*
 * Checks a Name and the number of entries against the list's limits and words the refusals.
 */
#include "texts/entry_rules.h"
#include "texts/ui_text.h"

#include "Quentil.h"

std::optional<std::wstring> RefusedName(const std::wstring& name)
{
    // An empty name has no such character either, so it is refused too.
    if (name.find_first_not_of(L" \t\u00a0") != std::wstring::npos) return std::nullopt;
    return Text(IDS_NAME_EMPTY);
}

bool ListIsFull(size_t entries)
{
    return entries >= FAVO_MAX_ENTRIES;
}

std::wstring FullListText(const std::wstring& listName)
{
    return Text(IDS_LIST_FULL, {listName, std::to_wstring(FAVO_MAX_ENTRIES)});
}

std::wstring AddMenuText(bool full)
{
    if (!full) return Text(IDS_ADD_ITEM);
    return Text(IDS_ADD_ITEM_FULL, {std::to_wstring(FAVO_MAX_ENTRIES)});
}
