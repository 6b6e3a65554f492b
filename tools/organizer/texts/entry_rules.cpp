#include "texts/entry_rules.h"

#include "Quentil.h"

std::optional<std::wstring> RefusedName(const std::wstring& name)
{
    if (name.find_first_not_of(L" \t\u00a0") != std::wstring::npos) return std::nullopt;
    return std::wstring(L"The Name is empty, and every favorite needs one, so nothing was changed. Type a name, "
                        L"or press Esc to leave the entry as it was.");
}

bool ListIsFull(size_t entries)
{
    return entries >= FAVO_MAX_ENTRIES;
}

std::wstring FullListText(const std::wstring& listName)
{
    return L"List " + listName + L" holds " + std::to_wstring(FAVO_MAX_ENTRIES) +
           L" entries, the most a list can hold, so no entry can be added to it. Remove an entry first, or add it "
           L"to the other list.";
}

std::wstring AddMenuText(bool full)
{
    if (!full) return L"&Add...\tCtrl+N";
    return L"&Add... (the list is full: " + std::to_wstring(FAVO_MAX_ENTRIES) + L" entries)\tCtrl+N";
}
