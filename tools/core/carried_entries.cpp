#include "carried_entries.h"

#include <algorithm>
#include <map>

#include "command_mark.h"
#include "edit_refusal.h"
#include "utf8.h"

namespace {
constexpr const char* kUnwritableKinds[] = {"not-sz", "no-nul", "text-after-nul", "foreign-value", "entry-subkey"};

bool SameTexts(FavoEntry a, const FavoEntry& b)
{
    a.number = b.number;
    return a == b;
}

StoredKey ValuesAndKeys(const StoredKey& entry)
{
    return StoredKey{L"", entry.values, entry.subkeys, {}};
}

// The field of the five that a finding names, or nullptr (a value beside them, a key).
const EntryField* FieldOf(const Finding& finding)
{
    for (const EntryField& field : kEntryFields)
        if (SameName(WideFromUtf8(field.valueName), WideFromUtf8(finding.value))) return &field;
    return nullptr;
}

// Of the findings of an entry rewritten in place, those whose value the edit leaves as it is:
// written again through the library, it would change. A value given a text of its own goes.
std::vector<Finding> LostInPlace(const std::vector<Finding>& findings, const FavoEntry& before, const FavoEntry& after)
{
    std::vector<Finding> lost;
    for (const Finding& finding : findings) {
        const EntryField* field = FieldOf(finding);
        if (finding.kind == "entry-subkey" || !field || after.*field->text == before.*field->text)
            lost.push_back(finding);
    }
    return lost;
}

[[noreturn]] void RefuseEntry(const ListRef& list, const std::string& command, const StoredKey& entry, long row,
                              std::vector<Finding> findings, long alike = 0)
{
    EditRefusal refusal;
    refusal.kind = RefusalKind::entryNotWritable;
    refusal.list = list.name;
    refusal.who = command;
    refusal.number = row + 1;
    refusal.count = alike;
    if (const StoredValue* name = FindStoredValue(entry, L"Name"); name && name->type == REG_SZ) {
        std::wstring text(reinterpret_cast<const wchar_t*>(name->data.data()), name->data.size() / 2);
        refusal.name = Utf8FromWide(text.substr(0, text.find(L'\0')));
    }
    refusal.findings = std::move(findings);
    Refuse(refusal);
}

// The finding as the entry's key at `number` holds it again.
Finding Renumbered(Finding finding, long number)
{
    std::string key = std::to_string(number);
    size_t below = finding.key.find('\\');
    finding.key = below == std::string::npos ? key : key + finding.key.substr(below);
    return finding;
}
}  // namespace

bool MakesEntryUnwritable(const Finding& finding)
{
    return std::any_of(std::begin(kUnwritableKinds), std::end(kUnwritableKinds),
                       [&](const char* kind) { return finding.kind == kind; });
}

bool BlocksEveryEdit(const Finding& finding)
{
    if (MakesEntryUnwritable(finding) || finding.kind == "no-name" || finding.kind == "code-page") return false;
    // A value of the list key stays through every rewrite, but one of the mark's name would be
    // overwritten by the edit's own mark.
    if (finding.kind == "list-value") return SameName(WideFromUtf8(finding.value), kCommandMarkValue);
    return true;
}

long RowOfFinding(const Finding& finding)
{
    std::optional<long> number = EntryNumberOfName(WideFromUtf8(finding.key.substr(0, finding.key.find('\\'))));
    return number ? *number - 1 : -1;
}

CarryPlan PlanCarry(const ListRef& list, const std::string& command, const StoredKey& key,
                    const std::vector<FavoEntry>& before, const std::vector<FavoEntry>& after, long keep,
                    int rewritten)
{
    CarryPlan plan;
    plan.carried.assign(after.size(), nullptr);
    std::map<long, std::vector<Finding>> unwritable, all;  // by row
    for (const Finding& finding : FindDepartures(key)) {
        long row = RowOfFinding(finding);
        // The list key's own values, and the entries before `keep`, stay as they are.
        if (row < keep) {
            plan.expected.push_back(finding);
            continue;
        }
        all[row].push_back(finding);
        if (MakesEntryUnwritable(finding)) unwritable[row].push_back(finding);
    }
    if (unwritable.empty()) return plan;
    const std::vector<const StoredKey*> entries = ShapeOf(key).entries;
    std::vector<bool> taken(after.size(), false);
    for (const auto& [row, findings] : unwritable) {
        if (row >= static_cast<long>(before.size()) || row >= static_cast<long>(entries.size())) continue;
        const StoredKey& entry = *entries[static_cast<size_t>(row)];
        std::vector<Finding> ownKeys;
        for (const Finding& finding : findings)
            if (finding.kind == "entry-subkey") ownKeys.push_back(finding);
        if (!ownKeys.empty()) RefuseEntry(list, command, entry, row, ownKeys);
        const FavoEntry& read = before[static_cast<size_t>(row)];
        if (row == rewritten) {
            std::vector<Finding> lost = LostInPlace(findings, read, after[static_cast<size_t>(row)]);
            if (!lost.empty()) RefuseEntry(list, command, entry, row, lost);
            continue;  // every such value has a text of its own now, which the library writes
        }
        // Entries that read alike are told apart only when they are stored alike too.
        long alike = 0;
        bool storedAlike = true;
        for (size_t other = static_cast<size_t>(keep); other < before.size() && other < entries.size(); ++other)
            if (SameTexts(before[other], read)) {
                ++alike;
                storedAlike = storedAlike && SameStoredKey(ValuesAndKeys(*entries[other]), ValuesAndKeys(entry));
            }
        if (!storedAlike) RefuseEntry(list, command, entry, row, findings, alike);
        for (size_t to = static_cast<size_t>(keep); to < after.size(); ++to) {
            if (taken[to] || static_cast<int>(to) == rewritten || !SameTexts(after[to], read)) continue;
            taken[to] = true;
            plan.carried[to] = &entry;
            for (const Finding& finding : all[row])
                plan.expected.push_back(Renumbered(finding, static_cast<long>(to) + 1));
            break;
        }
        // Not found: the edit removes it, and the backup keeps it.
    }
    return plan;
}
