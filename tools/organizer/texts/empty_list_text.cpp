/*
 * Explains a view without rows; entries hidden by the filter are reported before a needed repair.
 */
#include "texts/empty_list_text.h"
#include "texts/ui_text.h"

std::wstring EmptyListText(size_t entries, size_t rows, const std::wstring& filter, bool needsRepair)
{
    if (rows > 0) return L"";
    if (entries > 0)
        return Text(IDS_EMPTY_FILTERED, {filter});
    if (needsRepair) return Text(IDS_EMPTY_NEEDS_REPAIR);
    return Text(IDS_EMPTY_LIST);
}
