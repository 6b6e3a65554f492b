/*
 * Finds what changed in a list key and returns it as KeyChange facts, an empty vector meaning that
 * no difference was found. ListKeyChanges compares two stored snapshots of the key, subkey by
 * subkey. DifferencesFromWritten compares the key as read back with the entries handed to the
 * library, after predicting how the code page alters their texts. Both leave the wording to their
 * callers.
 */
#include "unlocked_writes.h"

#include <algorithm>

#include "codepage_warning.h"
#include "list_edit.h"
#include "list_findings.h"
#include "utf8.h"

namespace {
// The pointer leads into key.subkeys, so it holds only while that key lives and its subkeys stay
// unaltered; nullptr when no name matches.
const StoredKey* FindSubkey(const StoredKey& key, const std::wstring& name)
{
    for (const StoredKey& sub : key.subkeys)
        if (SameName(sub.name, name)) return &sub;
    return nullptr;
}

// The entry as the library will read back what was given to it.
FavoEntry AsReadBack(FavoEntry entry)
{
    // An absent text stays absent; a present one is replaced only when a change is predicted for
    // it.
    for (const EntryField& field : kEntryFields) {
        std::optional<std::string>& text = entry.*field.text;
        if (!text) continue;
        if (std::optional<TextChange> change = PredictTextChange(*text)) text = change->readBack;
    }
    return entry;
}
}  // namespace

KeyChange SubkeyChange(KeyChange::Kind kind, const std::wstring& name)
{
    KeyChange change;
    change.kind = kind;
    change.key = Utf8FromWide(name);
    // A name that is no entry number gives 0, by which the wording later tells a foreign key from
    // an entry.
    change.number = EntryNumberOfName(name).value_or(0);
    return change;
}

std::vector<KeyChange> ListKeyChanges(const std::optional<StoredKey>& was, const std::optional<StoredKey>& now)
{
    using Kind = KeyChange::Kind;
    if (!was && !now) return {};
    if (!now) return {KeyChange{Kind::keyDeleted}};
    // A key that was not there counts as an empty one, so all subkeys it has now come out as
    // added.
    StoredKey before = was.value_or(StoredKey{});
    std::vector<KeyChange> changes;
    // The copies lose their subkeys so that this comparison sees the list key alone; otherwise one
    // altered entry would also be reported as valuesChanged.
    StoredKey valuesBefore = before, valuesNow = *now;
    valuesBefore.subkeys.clear();
    valuesNow.subkeys.clear();
    if (!SameStoredKey(valuesBefore, valuesNow)) changes.push_back(KeyChange{Kind::valuesChanged});
    // Subkeys of the new state come first, then the deleted ones: from 1, 2, 3 to 1, altered 2, 4
    // the result is 2 changed, 4 added, 3 deleted.
    for (const StoredKey& sub : now->subkeys) {
        const StoredKey* old = FindSubkey(before, sub.name);
        if (!old)
            changes.push_back(SubkeyChange(Kind::added, sub.name));
        else if (!SameStoredKey(*old, sub))
            changes.push_back(SubkeyChange(Kind::changed, sub.name));
    }
    for (const StoredKey& sub : before.subkeys)
        if (!FindSubkey(*now, sub.name)) changes.push_back(SubkeyChange(Kind::deleted, sub.name));
    return changes;
}

std::vector<KeyChange> DifferencesFromWritten(const std::optional<StoredKey>& key,
                                              const std::vector<FavoEntry>& written,
                                              const std::vector<Finding>& expected)
{
    using Kind = KeyChange::Kind;
    std::vector<KeyChange> problems;
    for (const Finding& finding : FindDepartures(key)) {
        bool carried = std::any_of(expected.begin(), expected.end(), [&](const Finding& e) {
            return e.kind == finding.kind && e.key == finding.key && e.value == finding.value;
        });
        if (carried) continue;
        KeyChange change{Kind::finding};
        change.finding = finding;
        problems.push_back(std::move(change));
    }
    std::vector<FavoEntry> entries;
    // With an unexpected finding the entries are left unread: the loop below then runs zero times
    // and only the count is still compared.
    if (key && problems.empty()) entries = EntriesAsLibraryReadsThem(*key);
    long count = key ? ShapeOf(*key).count : 0;
    size_t both = std::min(entries.size(), written.size());
    for (size_t i = 0; i < both; ++i) {
        FavoEntry expected = AsReadBack(written[i]), found = entries[i];
        // The number is levelled first, as entries are matched by position and a different number
        // alone must not count as a difference.
        expected.number = found.number;
        if (found == expected) continue;
        KeyChange change{found.name == expected.name ? Kind::otherTexts : Kind::readsOther};
        change.number = static_cast<long>(i) + 1;
        change.key = std::to_string(change.number);
        change.found = found.name;
        change.wrote = expected.name;
        problems.push_back(std::move(change));
    }
    // The loop stops at the shorter list, so surplus or lacking entries show only here: 3 written
    // and no key left gives count 0, written 3.
    if (count != static_cast<long>(written.size())) {
        KeyChange change{Kind::otherCount};
        change.count = count;
        change.written = static_cast<long>(written.size());
        problems.push_back(std::move(change));
    }
    return problems;
}
