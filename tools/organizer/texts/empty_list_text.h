// What a list's view says when it shows no row: how to add the first entry, that the filter
// hides every one, or that the list needs repair before its entries can be shown.
#pragma once
#include <cstddef>
#include <string>

// "" while rows are shown.
std::wstring EmptyListText(size_t entries, size_t rows, const std::wstring& filter, bool needsRepair);
