/*
 * Turns a list key that was already read into findings, and tells whether a repair would have
 * anything to change. Both questions start from ShapeOf, which parts the numbered entries, sorted,
 * from the other subkeys but counts them together. FindDepartures holds the numbers against that
 * count and hands each numbered entry to CheckEntryValues, which lets only well-terminated texts
 * through to the code page check. RepairMarkValue and RepairMarkOf write and read one text form,
 * so they must change together. A shape holds pointers into the key it was made from, so that key
 * must outlive it.
 */
#include "list_findings.h"

#include <algorithm>
#include <set>

#include "codepage_warning.h"
#include "command_mark.h"
#include "entry.h"
#include "failure.h"
#include "invisible.h"
#include "utf8.h"

#include "Quentil.h"

namespace {
std::string Quoted(const std::wstring& name)
{
    std::string quoted = "\"";
    quoted += Utf8FromWide(name);
    return quoted += '"';
}

bool IsEntryValueName(const std::wstring& name)
{
    return std::any_of(kEntryFields.begin(), kEntryFields.end(),
                       [&](const EntryField& field) { return SameName(name, WideFromUtf8(field.valueName)); });
}

// REG_SZ data as the registry keeps it: UTF-16 characters, the last one a NUL.
struct NulPlace {
    bool endsWithNul;
    bool nulBeforeEnd;
};

// Works on two-byte characters. The text a, NUL, b, NUL has four: the one at index 3 sets
// endsWithNul and the one at index 1 sets nulBeforeEnd. Empty data gives false for both, and an
// odd number of bytes never counts as ending with a NUL.
NulPlace FindNuls(const std::string& data)
{
    NulPlace place = {false, false};
    size_t characters = data.size() / 2;
    auto isNul = [&](size_t i) { return data[2 * i] == '\0' && data[2 * i + 1] == '\0'; };
    place.endsWithNul = data.size() % 2 == 0 && characters > 0 && isNul(characters - 1);
    // The last character is left out, since a NUL there is the terminator. Adding to i, not
    // subtracting from the unsigned count, keeps empty data from wrapping round.
    for (size_t i = 0; i + 1 < characters; ++i)
        if (isNul(i)) place.nulBeforeEnd = true;
    return place;
}

// Appends to a vector that the caller owns and that must outlive it. The key comes in as UTF-8
// already; only the value's name is converted.
struct Reporter {
    std::vector<Finding>& findings;
    void Add(const char* kind, const std::string& key, const std::wstring& value, const std::string& message)
    {
        findings.push_back({kind, key, Utf8FromWide(value), message});
    }
};

// At most this many changed characters are named in one finding.
constexpr size_t kCharactersNamed = 5;

// "\"Ж\" (U+0416) reads back as \"?\""; "\"é\" (U+00E9) reads back as \"e\", and 2 more characters".
std::string ChangedCharacters(const std::vector<CharacterChange>& changes)
{
    std::string text;
    for (size_t i = 0; i < changes.size() && i < kCharactersNamed; ++i) {
        const CharacterChange& change = changes[i];
        text += (i ? "; \"" : "\"") + change.original + "\" (" + CodePointName(CodePointsOf(change.original).front()) +
                ") reads back as " + (change.readBack.empty() ? "nothing" : "\"" + change.readBack + "\"");
    }
    // With seven changes the loop names five and this adds the other 2.
    if (changes.size() > kCharactersNamed)
        text += ", and " + std::to_string(changes.size() - kCharactersNamed) + " more characters";
    return text;
}

// A text that the code page this program reads in does not give back as the registry keeps it.
void CheckText(const StoredValue& value, const std::string& key, Reporter& report)
{
    // Leaves out the final NUL. The caller must have found one: with empty data the length would
    // wrap round to a huge number.
    std::wstring text(reinterpret_cast<const wchar_t*>(value.data.data()), value.data.size() / 2 - 1);
    std::vector<CharacterChange> changes = CharactersChangedByRewriting(text);
    if (changes.empty()) return;
    report.Add("code-page", key, value.name,
               "entry " + key + ", value " + Quoted(value.name) + ": " + ChangedCharacters(changes) +
                   " in code page " + std::to_string(ReadCodePageNumber()) +
                   ", so list, show and export give the text changed, and set, move, remove and copy refuse to "
                   "write it back; the registry keeps it as it is");
}

// A mark, a foreign value or a wrong type ends the look at that value with one finding, because
// the text checks below hold only for REG_SZ data of an entry field. The NUL checks do not exclude
// each other, so one value can give both findings.
void CheckEntryValues(const StoredKey& entry, const std::string& key, Reporter& report)
{
    std::string where = "entry " + key;
    bool hasName = false;
    for (const StoredValue& value : entry.values) {
        // Tested before the foreign values, which would otherwise take in the mark.
        if (SameName(value.name, kRepairMarkValue)) {
            report.Add("stopped-repair", key, value.name,
                       where + " holds the mark of a favo repair that was stopped halfway; repairing the list "
                               "again finishes it");
            continue;
        }
        if (!IsEntryValueName(value.name)) {
            report.Add("foreign-value", key, value.name,
                       where + " holds the value " + Quoted(value.name) +
                           ", which is none of Name, CabiPath, Path, URL and TAG");
            continue;
        }
        // Set before the type is looked at, so a Name of another type is reported as not-sz but
        // not as missing too.
        if (SameName(value.name, L"Name")) hasName = true;
        if (value.type != REG_SZ) {
            report.Add("not-sz", key, value.name,
                       where + ", value " + Quoted(value.name) + " is " + RegistryTypeName(value.type) +
                           ", not REG_SZ: the library reads its bytes as if they were text");
            continue;
        }
        NulPlace nuls = FindNuls(value.data);
        if (!nuls.endsWithNul)
            report.Add("no-nul", key, value.name,
                       where + ", value " + Quoted(value.name) + " does not end with a NUL character");
        if (nuls.nulBeforeEnd)
            report.Add("text-after-nul", key, value.name,
                       where + ", value " + Quoted(value.name) +
                           " goes on after a NUL character: reading stops at the first one");
        // CheckText takes all but the last character as the text, so data that got a finding just
        // above must not reach it.
        if (nuls.endsWithNul && !nuls.nulBeforeEnd) CheckText(value, key, report);
    }
    if (!hasName) report.Add("no-name", key, L"", where + " has no \"Name\" value");
}
}  // namespace

// "entry 3 (\"Name\")", or "entry 3 (no Name)".
std::string EntryInWords(const StoredKey& entry)
{
    std::string words = "entry " + Utf8FromWide(entry.name);
    const StoredValue* name = FindStoredValue(entry, L"Name");
    // A Name of another type counts as none here, because the bytes are read below as UTF-16 text.
    if (!name || name->type != REG_SZ) return words + " (no Name)";
    std::wstring text(reinterpret_cast<const wchar_t*>(name->data.data()), name->data.size() / 2);
    return words + " (\"" + Utf8FromWide(text.substr(0, text.find(L'\0'))) + "\")";
}

// Refusing a leading zero gives each number a single spelling, so two differently named subkeys
// cannot share a number.
std::optional<long> EntryNumberOfName(const std::wstring& name)
{
    // Nine digits at most: beyond them the number means nothing to the library either.
    if (name.empty() || name.size() > 9 || name[0] == L'0') return std::nullopt;
    long number = 0;
    for (wchar_t c : name) {
        if (c < L'0' || c > L'9') return std::nullopt;
        // "12" gives 1, then 1 * 10 + 2 = 12. The largest result, 999999999, still fits a 32-bit
        // long.
        number = number * 10 + (c - L'0');
    }
    return number;
}

ListShape ShapeOf(const StoredKey& list)
{
    ListShape shape;
    // Foreign keys count too: with the subkeys 1, 2 and x the count is 3, though there are two
    // entries.
    shape.count = static_cast<long>(list.subkeys.size());
    for (const StoredKey& sub : list.subkeys)
        (EntryNumberOfName(sub.name) ? shape.entries : shape.foreign).push_back(&sub);
    // Sorts by value, so that 2 comes before 10. The numbers can be dereferenced unchecked because
    // only names that gave one are in this vector.
    std::sort(shape.entries.begin(), shape.entries.end(), [](const StoredKey* a, const StoredKey* b) {
        return *EntryNumberOfName(a->name) < *EntryNumberOfName(b->name);
    });
    return shape;
}

std::vector<Finding> FindDepartures(const std::optional<StoredKey>& list)
{
    std::vector<Finding> findings;
    if (!list) return findings;
    Reporter report{findings};
    ListShape shape = ShapeOf(*list);
    std::string count = std::to_string(shape.count);
    std::string subkeys = count + (shape.count == 1 ? " subkey" : " subkeys");

    std::optional<CommandMark> stopped = CommandMarkOf(*list);
    for (const StoredValue& value : list->values) {
        // A value with the mark's name that CommandMarkOf could not read as a mark falls through
        // to the plain finding below.
        if (stopped && SameName(value.name, kCommandMarkValue))
            report.Add("stopped-command", "", value.name, StoppedCommandMessage(*stopped));
        else
            report.Add("list-value", "", value.name,
                       "the list key holds the value " + Quoted(value.name) + "; nothing belongs there but entry keys");
    }
    std::set<long> numbers;
    for (const StoredKey* entry : shape.entries) numbers.insert(*EntryNumberOfName(entry->name));
    // With the subkeys 1, 2 and 5 the count is 3: 3 is reported missing here, and 5 as beyond the
    // count below.
    for (long number = 1; number <= shape.count; ++number)
        if (!numbers.count(number))
            report.Add("missing", std::to_string(number), L"",
                       "entry " + std::to_string(number) + " is missing: the list key has " + subkeys +
                           ", so the library counts " + Entries(shape.count) + ", but none is named \"" +
                           std::to_string(number) + "\"" +
                           (shape.foreign.empty() ? "" : " (keys that are not entries are counted too)"));

    for (const StoredKey* entry : shape.entries) {
        std::string key = Utf8FromWide(entry->name);
        if (*EntryNumberOfName(entry->name) > shape.count)
            report.Add("beyond-count", key, L"",
                       "entry " + key + " lies beyond the count " + count +
                           ": list, export and clear do not reach it, and adding stops when it reaches number " + key);
        // Separate from the test above, since an entry can be past the limit and still within the
        // count, or be both and get two findings.
        if (*EntryNumberOfName(entry->name) > FAVO_MAX_ENTRIES)
            report.Add("past-limit", key, L"",
                       "entry " + key + " is numbered past " + std::to_string(FAVO_MAX_ENTRIES) +
                           ", the most entries a list holds: the library neither reads nor writes it, so list and "
                           "export do not show it; a repair moves it into 1.." + std::to_string(FAVO_MAX_ENTRIES) +
                           " when there is room there, and otherwise deletes it, keeping its texts in the "
                           "repair's backup");
        CheckEntryValues(*entry, key, report);
        for (const StoredKey& sub : entry->subkeys)
            report.Add("entry-subkey", key + "\\" + Utf8FromWide(sub.name), L"",
                       "entry " + key + " has the key " + Quoted(sub.name) +
                           " of its own, so clearing cannot delete the entry");
    }
    for (const StoredKey* foreign : shape.foreign)
        report.Add("foreign-key", Utf8FromWide(foreign->name), L"",
                   "the key " + Quoted(foreign->name) +
                       " is not named by an entry number: it raises the count, and nothing reads or clears it");
    return findings;
}

namespace {
// The space at the end belongs to the prefix: what follows it must be the bare number for
// RepairMarkOf to accept it.
constexpr wchar_t kCopying[] = L"copying ", kCopied[] = L"copied ";
}  // namespace

StoredValue RepairMarkValue(const RepairMark& mark)
{
    std::wstring text = (mark.copied ? kCopied : kCopying) + mark.target;
    // The extra character stores the terminating NUL, as REG_SZ data is expected to end with one.
    std::string bytes(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t));
    return {kRepairMarkValue, REG_SZ, bytes};
}

std::optional<RepairMark> RepairMarkOf(const StoredKey& entry)
{
    for (const StoredValue& value : entry.values) {
        if (!SameName(value.name, kRepairMarkValue)) continue;
        std::wstring text(reinterpret_cast<const wchar_t*>(value.data.data()), value.data.size() / sizeof(wchar_t));
        text = text.substr(0, text.find(L'\0'));
        for (const wchar_t* state : {kCopying, kCopied}) {
            std::wstring prefix = state;
            // Comparing pointers is enough, as the loop runs over these same two arrays. A target
            // that is no entry number makes the text no mark, so callers can rely on the target
            // being one.
            if (text.compare(0, prefix.size(), prefix) == 0 && EntryNumberOfName(text.substr(prefix.size())))
                return RepairMark{state == kCopied, text.substr(prefix.size())};
        }
    }
    return std::nullopt;
}

// Must agree with what a repair does: a change there that is not tested here would go unannounced.
bool RepairWouldChange(const StoredKey& list, bool removeForeign)
{
    if (CommandMarkOf(list)) return true;
    ListShape shape = ShapeOf(list);
    if (removeForeign && !shape.foreign.empty()) return true;
    // Needed beside the loop below, which would find nothing wrong with entries numbered without a
    // gap past the limit.
    if (shape.entries.size() > FAVO_MAX_ENTRIES) return true;
    for (size_t i = 0; i < shape.entries.size(); ++i) {
        const StoredKey& entry = *shape.entries[i];
        // The entries are sorted, so the one at index i must be named i + 1. With 1, 2 and 4,
        // index 2 expects "3" and finds "4".
        if (entry.name != std::to_wstring(i + 1) || RepairMarkOf(entry)) return true;
        if (entry.values.empty() && entry.subkeys.empty()) return true;
        if (removeForeign && !entry.subkeys.empty()) return true;
    }
    return false;
}
