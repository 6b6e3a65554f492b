#include "unlocked_writes.h"

#include <algorithm>

#include "codepage_warning.h"
#include "failure.h"
#include "list_edit.h"
#include "list_findings.h"
#include "utf8.h"

namespace {
std::string KeyWords(const std::wstring& name)
{
    std::string text = Utf8FromWide(name);
    return EntryNumberOfName(name) ? "entry " + text : "the key \"" + text + "\"";
}

const StoredKey* FindSubkey(const StoredKey& key, const std::wstring& name)
{
    for (const StoredKey& sub : key.subkeys)
        if (SameName(sub.name, name)) return &sub;
    return nullptr;
}

// The entry as the library will read back what was given to it.
FavoEntry AsReadBack(FavoEntry entry)
{
    for (const EntryField& field : kEntryFields) {
        std::optional<std::string>& text = entry.*field.text;
        if (!text) continue;
        if (std::optional<TextChange> change = PredictTextChange(*text)) text = change->readBack;
    }
    return entry;
}

std::string Quoted(const std::optional<std::string>& text)
{
    return text ? "\"" + *text + "\"" : "no Name";
}
}  // namespace

std::vector<std::string> ListKeyChanges(const std::optional<StoredKey>& was, const std::optional<StoredKey>& now)
{
    if (!was && !now) return {};
    if (!now) return {"the list key was deleted"};
    StoredKey before = was.value_or(StoredKey{});
    std::vector<std::string> changes;
    StoredKey valuesBefore = before, valuesNow = *now;
    valuesBefore.subkeys.clear();
    valuesNow.subkeys.clear();
    if (!SameStoredKey(valuesBefore, valuesNow)) changes.push_back("the list key's values were changed");
    for (const StoredKey& sub : now->subkeys) {
        const StoredKey* old = FindSubkey(before, sub.name);
        if (!old)
            changes.push_back(KeyWords(sub.name) + " was added");
        else if (!SameStoredKey(*old, sub))
            changes.push_back(KeyWords(sub.name) + " was changed");
    }
    for (const StoredKey& sub : before.subkeys)
        if (!FindSubkey(*now, sub.name)) changes.push_back(KeyWords(sub.name) + " was deleted");
    return changes;
}

std::vector<std::string> DifferencesFromWritten(const std::optional<StoredKey>& key,
                                                const std::vector<FavoEntry>& written, const std::string& who,
                                                const std::vector<Finding>& expected)
{
    std::vector<std::string> problems;
    for (const Finding& finding : FindDepartures(key)) {
        bool carried = std::any_of(expected.begin(), expected.end(), [&](const Finding& e) {
            return e.kind == finding.kind && e.key == finding.key && e.value == finding.value;
        });
        if (!carried) problems.push_back(finding.message);
    }
    std::vector<FavoEntry> entries;
    if (key && problems.empty()) entries = EntriesAsLibraryReadsThem(*key);
    long count = key ? ShapeOf(*key).count : 0;
    size_t both = std::min(entries.size(), written.size());
    for (size_t i = 0; i < both; ++i) {
        FavoEntry expected = AsReadBack(written[i]), found = entries[i];
        expected.number = found.number;
        if (found == expected) continue;
        std::string entry = "entry " + std::to_string(i + 1);
        problems.push_back(found.name == expected.name ? entry + " holds other texts than " + who + " wrote"
                                                       : entry + " reads " + Quoted(found.name) + " where " + who +
                                                             " wrote " + Quoted(expected.name));
    }
    if (count != static_cast<long>(written.size()))
        problems.push_back("the list holds " + Entries(count) + " where " + who + " wrote " +
                           std::to_string(written.size()));
    return problems;
}
