// The one edit call on a list that repair cannot mend: an entry holding what the library cannot
// write (a value of another type, a text without its NUL or going on after one, a value beside
// the five, a key of its own) keeps no other entry from being edited. An edit that only moves it
// carries it over as stored, type and bytes; one that removes it is done; one that would write it
// again and lose such a value, or drop its key, is refused before any change, naming the entry
// and the value. What keeps every edit out (a half-written list, keys beside the entries) still does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/favorites.h"
#include "core/list_changes.h"
#include "core/list_edit.h"
#include "core/list_registry.h"
#include "core/list_transaction.h"
#include "core/utf8.h"
#include "favo_test_support.h"

namespace {
const ListRef kMain = ListRefOf(1);

std::string Key(const std::string& below)
{
    return std::string(kMainListPath) + "\\" + below;
}

// Entries A, B, C and D as the library writes them, each with a URL; `damage` then changes entry 2.
void MakeList(const std::function<void()>& damage)
{
    ResetFavoState();
    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        std::string key = Key(std::to_string(i + 1));
        RawSetValue(key, "Name", REG_SZ, std::string(names[i]) + '\0');
        RawSetValue(key, "URL", REG_SZ, "https://" + std::string(names[i]) + ".example/" + '\0');
    }
    if (damage) damage();
}

// An entry key's values and keys as the registry keeps them.
StoredKey Stored(const std::string& number)
{
    std::optional<StoredKey> key = ReadStoredKey(ListKeyPath(1) + L"\\" + WideFromUtf8(number));
    if (!key) return StoredKey{L"(missing)", {}, {}, {}};
    key->name.clear();
    return *key;
}

std::vector<std::string> NamesNow()
{
    std::vector<std::string> names;
    std::optional<StoredKey> key = ReadStoredKey(ListKeyPath(1));
    if (key)
        for (const FavoEntry& entry : EntriesAsLibraryReadsThem(*key)) names.push_back(entry.name.value_or("(none)"));
    return names;
}

using Change = std::function<ChangedList(const std::vector<FavoEntry>&)>;

EditOutcome RunChange(const Change& change)
{
    EditRequest request;
    request.list = kMain;
    request.command = "test";
    request.change = change;
    FrontEnd frontEnd;
    frontEnd.program = "carried_entries_test";
    return RunEdit(request, frontEnd);
}

Change Remove(long number)
{
    return [number](const std::vector<FavoEntry>& before) { return WithoutEntryNumbered(before, number, kMain); };
}

Change Move(long from, long to)
{
    return [from, to](const std::vector<FavoEntry>& before) { return WithEntryMovedTo(before, from, to, kMain); };
}

Change Set(long number, const FavoEntry& given)
{
    return [number, given](const std::vector<FavoEntry>& before) {
        return WithTextsSet(before, number, given, {}, kMain);
    };
}

FavoEntry Texts(std::optional<std::string> name, std::optional<std::string> tag = std::nullopt)
{
    FavoEntry entry;
    entry.name = std::move(name);
    entry.tag = std::move(tag);
    return entry;
}

std::string Dword(unsigned value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

struct Damage {
    const char* what;
    std::function<void()> make;
    const char* kind;   // the finding it makes
    const char* value;  // the value it concerns
};

const std::vector<Damage>& Damages()
{
    static const std::vector<Damage> damages = {
        {"a REG_DWORD Name", [] { RawSetValue(Key("2"), "Name", REG_DWORD, Dword(5)); }, "not-sz", "Name"},
        {"a REG_MULTI_SZ URL", [] { RawSetValue(Key("2"), "URL", REG_MULTI_SZ, std::string("a\0b\0\0", 5)); },
         "not-sz", "URL"},
        {"a REG_BINARY CabiPath",
         [] { RawSetValue(Key("2"), "CabiPath", REG_BINARY, std::string("\x01\xff\x00\x07", 4)); },
         "not-sz", "CabiPath"},
        {"a REG_EXPAND_SZ Path", [] { RawSetValue(Key("2"), "Path", REG_EXPAND_SZ, std::string("%TEMP%\0", 7)); },
         "not-sz", "Path"},
        {"a URL going on after its NUL", [] { RawSetValue(Key("2"), "URL", REG_SZ, std::string("a\0b\0", 4)); },
         "text-after-nul", "URL"},
        {"a TAG without its NUL",
         [] {
             HKEY key = nullptr;
             RegOpenKeyExA(HKEY_CURRENT_USER, Key("2").c_str(), 0, KEY_WRITE, &key);
             // No NUL after the data either, which the registry would count in.
             const wchar_t text[] = {L't', L't', 0xffff};
             RegSetValueExW(key, L"TAG", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), 4);
             RegCloseKey(key);
         },
         "no-nul", "TAG"},
        {"a value beside the five", [] { RawSetValue(Key("2"), "Colour", REG_DWORD, Dword(7)); }, "foreign-value",
         "Colour"},
    };
    return damages;
}

TEST(CarriedEntries, AnEntryThatOnlyMovesIsCarriedOverAsStored)
{
    struct Edit {
        const char* what;
        Change change;
        const char* from;  // where the damaged entry B was
        const char* to;    // where it is afterwards
        std::vector<std::string> names;
    };
    const Edit edits[] = {
        {"remove another entry before it", Remove(1), "2", "1", {"B", "C", "D"}},
        {"move an entry from below it to the top", Move(4, 1), "2", "3", {"D", "A", "B", "C"}},
        {"move it to the end", Move(2, 4), "2", "4", {"A", "C", "D", "B"}},
        {"set a text of the entry before it", Set(1, Texts(std::nullopt, "t")), "2", "2", {"A", "B", "C", "D"}},
    };
    for (const Damage& damage : Damages())
        for (const Edit& edit : edits) {
            SCOPED_TRACE(std::string(damage.what) + ", " + edit.what);
            MakeList(damage.make);
            StoredKey damaged = Stored(edit.from);
            EditOutcome outcome = RunChange(edit.change);
            ASSERT_TRUE(outcome.done) << outcome.refusal.detail << static_cast<int>(outcome.refusal.kind);
            EXPECT_TRUE(outcome.changed);
            EXPECT_TRUE(SameStoredKey(Stored(edit.to), damaged)) << "every value as stored, type and bytes";
            std::vector<std::string> names = NamesNow();
            if (std::string(damage.value) == "Name") names[std::stoul(edit.to) - 1] = "B";
            EXPECT_EQ(names, edit.names);
            EXPECT_EQ(outcome.step.left.size(), edit.names.size()) << "the list as read back";
            std::vector<Finding> findings = FindDepartures(ReadStoredKey(ListKeyPath(1)));
            ASSERT_EQ(findings.size(), 1u);
            EXPECT_EQ(findings[0].kind, damage.kind);
            EXPECT_EQ(findings[0].key, edit.to);
            EXPECT_EQ(findings[0].value, damage.value);
        }
}

TEST(CarriedEntries, AnEntryTheEditWouldWriteAgainLosingAValueIsRefusedBeforeAnyChange)
{
    struct Case {
        const char* what;
        std::function<void()> damage;
        Change change;
        bool done;
        const char* kind = nullptr;   // refused: the finding named; done: the one left, if any
        const char* value = nullptr;
        long alike = 0;
    };
    const Case cases[] = {
        {"its REG_DWORD Name left as it is", Damages()[0].make, Set(2, Texts(std::nullopt, "t")), false, "not-sz",
         "Name"},
        {"its REG_DWORD Name given a text", Damages()[0].make, Set(2, Texts("Bee", "t")), true},
        {"its TAG without a NUL given a text", Damages()[5].make, Set(2, Texts(std::nullopt, "t")), true},
        {"its value beside the five", Damages()[6].make, Set(2, Texts("Bee")), false, "foreign-value", "Colour"},
        {"its REG_MULTI_SZ URL left, its Name given", Damages()[1].make, Set(2, Texts("Bee")), false, "not-sz", "URL"},
        {"it is removed", Damages()[0].make, Remove(2), true},
        {"a key of its own, moved", [] { RawCreateKey(Key("2") + "\\child"); }, Remove(1), false, "entry-subkey", ""},
        {"a key of its own, removed", [] { RawCreateKey(Key("2") + "\\child"); }, Remove(2), false, "entry-subkey", ""},
        {"a key of its own, the edit after it", [] { RawCreateKey(Key("2") + "\\child"); }, Remove(3), true,
         "entry-subkey"},
        {"another entry reads as it does but is stored otherwise",
         [] {
             RawSetValue(Key("2"), "Name", REG_DWORD, Dword(5));
             RawSetValue(Key("3"), "Name", REG_SZ, std::string("\x05\0", 2));
             RawSetValue(Key("3"), "URL", REG_SZ, std::string("https://B.example/\0", 19));
         },
         Remove(1), false, "not-sz", "Name", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeList(c.damage);
        std::string before = RawDump(kMainListPath);
        EditOutcome outcome = RunChange(c.change);
        ASSERT_EQ(outcome.done, c.done) << outcome.refusal.detail << static_cast<int>(outcome.refusal.kind);
        if (c.done) {
            std::vector<Finding> left = FindDepartures(ReadStoredKey(ListKeyPath(1)));
            ASSERT_EQ(left.size(), c.kind ? 1u : 0u);
            if (c.kind) EXPECT_EQ(left[0].kind, c.kind);
            continue;
        }
        EXPECT_EQ(outcome.refusal.kind, RefusalKind::entryNotWritable);
        EXPECT_EQ(outcome.refusal.number, 2);
        EXPECT_EQ(outcome.refusal.count, c.alike);
        ASSERT_EQ(outcome.refusal.findings.size(), 1u);
        EXPECT_EQ(outcome.refusal.findings[0].kind, c.kind);
        EXPECT_EQ(outcome.refusal.findings[0].value, c.value);
        EXPECT_EQ(RawDump(kMainListPath), before) << "nothing changed";
    }
}

TEST(CarriedEntries, WhatKeepsEveryEditOutStillDoes)
{
    struct Case {
        const char* what;
        std::function<void()> damage;
        RefusalKind kind;
    } cases[] = {
        {"a key that is not an entry", [] { RawCreateKey(Key("x")); }, RefusalKind::needsRepair},
        {"a gap", [] { RawDeleteTree(Key("3")); }, RefusalKind::needsRepair},
        {"the mark of a stopped edit",
         [] {
             RawSetValue(kMainListPath, "favo: unfinished", REG_SZ,
                         std::string("writing\tfavo clear\tC:\\b.json\0", 30));
         },
         RefusalKind::needsRepair},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeList(c.damage);
        RawSetValue(Key("2"), "Name", REG_DWORD, Dword(5));
        std::string before = RawDump(kMainListPath);
        EditOutcome outcome = RunChange(Remove(4));
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(outcome.refusal.kind, c.kind);
        EXPECT_EQ(RawDump(kMainListPath), before);
    }
}

TEST(CarriedEntries, TheWindowPicksTheEntryAsTheLibraryReadsIt)
{
    // The window shows what the library reads, and picks an entry by those texts: a REG_DWORD
    // Name as its bytes taken as text.
    MakeList(Damages()[0].make);
    ListRead shown = ReadList(1);
    ASSERT_EQ(shown.entries.size(), 4u);
    std::vector<PickedEntry> picked = {{1, shown.entries[1]}};
    EditOutcome outcome =
        RunChange([&](const std::vector<FavoEntry>& before) { return WithoutEntries(before, picked, kMain); });
    ASSERT_TRUE(outcome.done) << outcome.refusal.detail;
    EXPECT_EQ(NamesNow(), (std::vector<std::string>{"A", "C", "D"}));
    EXPECT_TRUE(FindDepartures(ReadStoredKey(ListKeyPath(1))).empty());
}
}  // namespace
