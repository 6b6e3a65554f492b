/*
 * Finds and orders entries without changing them. Both the filter and the sort read an entry's
 * texts through kEntryFields and turn them from UTF-8 into wide strings, because the Windows calls
 * that ignore case work on those. Sorting yields positions rather than moved entries, with
 * CompareEntries deciding each pair.
 */
#include "entry_order.h"

#include <windows.h>

#include <algorithm>
#include <numeric>

#include "utf8.h"

namespace {
std::wstring Folded(const std::wstring& text)
{
    std::wstring folded = text;
    if (!folded.empty()) CharLowerBuffW(folded.data(), static_cast<DWORD>(folded.size()));
    return folded;
}

const std::optional<std::string>& TextOf(const FavoEntry& entry, EntryKey key)
{
    // EntryKey::number is 0 and has no text, so the texts start at 1: name reads element 0. The
    // table must keep the enum's order, and number must not be passed.
    return entry.*kEntryFields[static_cast<size_t>(key) - 1].text;
}
}  // namespace

bool EntryMatches(const FavoEntry& entry, const std::wstring& filter)
{
    if (filter.empty()) return true;
    std::wstring wanted = Folded(filter);
    for (const EntryField& field : kEntryFields) {
        const auto& text = entry.*field.text;
        if (text && Folded(WideFromUtf8(*text)).find(wanted) != std::wstring::npos) return true;
    }
    return false;
}

int CompareEntries(const FavoEntry& a, const FavoEntry& b, EntryKey key)
{
    if (key == EntryKey::number) return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    const auto& left = TextOf(a, key);
    const auto& right = TextOf(b, key);
    if (!left || !right) return left ? -1 : right ? 1 : 0;
    std::wstring l = WideFromUtf8(*left), r = WideFromUtf8(*right);
    int order = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, l.c_str(), static_cast<int>(l.size()), r.c_str(),
                               static_cast<int>(r.size()));
    if (order == 0) return l.compare(r);  // the call failed: the code units' order
    // CompareStringW answers 1, 2 or 3; taking away CSTR_EQUAL (2) gives -1, 0 or 1.
    return order - CSTR_EQUAL;
}

std::vector<size_t> SortedPositions(const std::vector<FavoEntry>& entries, EntryKey key, bool descending)
{
    std::vector<size_t> positions(entries.size());
    std::iota(positions.begin(), positions.end(), size_t{0});
    std::stable_sort(positions.begin(), positions.end(), [&](size_t a, size_t b) {
        int order = CompareEntries(entries[a], entries[b], key);
        // Descending asks for order > 0 instead of negating the ascending test, which would call
        // equal entries smaller than each other and break stable_sort's contract.
        return descending ? order > 0 : order < 0;
    });
    return positions;
}
