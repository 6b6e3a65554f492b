#include "texts/empty_list_text.h"

std::wstring EmptyListText(size_t entries, size_t rows, const std::wstring& filter, bool needsRepair)
{
    if (rows > 0) return L"";
    if (entries > 0)
        return L"No entry holds \"" + filter + L"\". Press Esc in the filter box to show every entry again.";
    if (needsRepair) return L"No entry of this list can be shown: the bar above says what is wrong.";
    return L"This list is empty. Choose Edit > Add (Ctrl+N) to add the first entry.";
}
