// favo check and favo repair end to end under Wine: damaged lists made with the test's own
// registry calls, favo run as a child, and the keys compared afterwards down to the bytes
// the registry keeps (read with the wide calls, which hand them over unconverted).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "favo_backups.h"
#include "favo_runner.h"
#include "favo_test_support.h"
#include "favo_tree.h"
#include "test_pause.h"

namespace {
using nlohmann::json;

// Exit codes the tests compare with FavoRun::code. 2 covers more than a mistyped command line: the
// tests also expect it for a restore file that is refused, a list no backup can hold, and a set
// that would lose a REG_DWORD. 6 is expected where the code-page finding stands alone, 5 for the
// other damage here. 86 is the stop asked for by FAVO_STOP_AFTER_CHANGES, so a planned stop can be
// told from a failure.
constexpr DWORD kExitLockHeld = 3, kExitUsage = 2, kExitFoundProblems = 5, kExitTextsNotKept = 6,
               kExitStopped = 86;
// Thread locale for the writer of entry 3. It makes the 8-bit bytes of that entry differ from what
// code page 1252 would give.
constexpr LCID kRussian = 0x0419;  // ANSI code page 1251

// Path below HKEY_CURRENT_USER of a key in the main list. The text need not be a number: the tests
// also pass "x", "01" and "4\\child".
std::string Entry(const std::string& key)
{
    return std::string(kMainListPath) + "\\" + key;
}

// A REG_SZ value whose data lacks the NUL, as an 8-bit writer that left it out stores it.
// The registry adds the NUL itself when the byte after the data is one, so one is not.
void SetValueWithoutNul(const std::string& path, const char* name, const std::string& text)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The "!" lies just past the size given to the call, so it is not stored. For "no nul" the
    // size is 6 and the byte after the data is "!". Without it that byte would be the string's own
    // terminating NUL, and the registry would take it in.
    std::string buffer = text + "!";
    ASSERT_EQ(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(buffer.data()),
                             static_cast<DWORD>(text.size())), ERROR_SUCCESS);
    RegCloseKey(key);
}

// The value must exist, since a failed delete fails the test. An ASSERT in a helper like this
// returns from the helper alone, so the calling test goes on.
void DeleteValue(const std::string& path, const char* name)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_WRITE, &key), ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteValueA(key, name), ERROR_SUCCESS);
    RegCloseKey(key);
}

// Adds entries with the library under the lock, each from a thread in the given locale.
void AddInLocale(LCID locale, const std::vector<std::vector<const wchar_t*>>& entries)
{
    // SetThreadLocale acts on the calling thread, so a thread of its own leaves the test's locale
    // as it was. The join before returning keeps the captured references valid and has the entries
    // written before the caller goes on.
    std::thread([&] {
        SetThreadLocale(locale);
        ASSERT_EQ(LockFavoData(), 1);
        for (const auto& texts : entries) {
            OwnedRecord record;
            // Texts are matched to slots by position, so a row holds at most five. {L"B", L"",
            // L"C:\\b"} sets Name to B, CabiPath to an empty text and Path to C:\b, and leaves URL
            // and TAG unset. A nullptr skips a slot, which is not the same as an empty text.
            VARIANT* slots[] = {&record->Name, &record->CabiPath, &record->Path, &record->URL, &record->TAG};
            for (size_t i = 0; i < texts.size(); ++i)
                if (texts[i]) SetText(*slots[i], texts[i]);
            EXPECT_EQ(AddFavoData(FAVO_LIST_MAIN, record.get()), 1);
        }
        // The lock has to be given back here, because a favo repair started while it is held exits
        // with 3.
        ASSERT_NE(UnLockFavoData(), 0);
    }).join();
}

// Four entries as writers leave them: three in this program's locale and one in code page 1251
// by a Russian-locale writer (whose bytes read back as they are in code page 1252).
void MakeCleanList()
{
    // The rows become entries 1 (A), 2 (B), 3 (the Russian one) and 4 (D), provided the list was
    // empty before. The tests depend on these numbers, which is why the Russian entry is added
    // between two calls in the other locale. D has a Name and nothing else, while B also has a
    // Path, which matters when its Name is deleted.
    AddInLocale(GetThreadLocale(), {{L"A", nullptr, nullptr, L"https://a.example/"}, {L"B", L"", L"C:\\b"}});
    AddInLocale(kRussian, {{L"Жёлтый", nullptr, L"C:\\Папка"}});
    AddInLocale(GetThreadLocale(), {{L"D"}});
}

// Entry 4's TAG as another program wrote it with the wide call, in characters that code page
// 1252 does not hold, so check names it (code-page).
void SetWideTag()
{
    // Little-endian UTF-16: 16 04 is U+0416, 2f 00 is the slash and 00 00 the NUL. The length 6 is
    // given because the literal holds zero bytes, at which a plain C string would end.
    SetWideValue(Entry("4"), L"TAG", REG_SZ, std::string("\x16\x04\x2f\x00\x00\x00", 6));  // "Ж/" as UTF-16
}

// "kind key value" of each finding favo check --json reports, sorted.
std::vector<std::string> Findings(const FavoRun& run)
{
    // The last argument turns parse exceptions off. Bad output then gives a discarded value that
    // is not an object, and the caller's comparison fails showing what favo printed.
    json report = json::parse(run.out, nullptr, false);
    std::vector<std::string> found;
    if (!report.is_object()) return {"(not JSON) " + run.out + run.err};
    for (const json& finding : report["findings"]) {
        // The key part is added even when it is empty, so a finding on the list key itself has two
        // spaces, as in "list-value  Count". An empty value part is left out, as in "missing 1".
        std::string line = finding["kind"].get<std::string>() + " " + finding["key"].get<std::string>();
        if (!finding["value"].get<std::string>().empty()) line += " " + finding["value"].get<std::string>();
        found.push_back(line);
    }
    // Sorted so that the order in which check reports does not matter. Expected findings go
    // through Sorted() for the same reason.
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> Sorted(std::vector<std::string> lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Name of the value, not its data; the data reads like "copying 1" or "copied 1". It has to match
// the name favo uses, or Carried() would leave the mark in and the search for marked entries after
// a stop would find nothing.
constexpr wchar_t kRepairMark[] = L"favo repair: moving to";

// The mark that favo repair sets on an entry it is moving, as a stopped repair leaves it.
void SetRepairMark(const std::string& entry, const std::wstring& text)
{
    // The size counts the terminating NUL, so that the mark is a well-formed REG_SZ: "copied 1"
    // has 8 characters and gives 18 bytes.
    std::string bytes(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t));
    SetWideValue(entry, kRepairMark, REG_SZ, bytes);
}

// An entry's tree as repair must carry it: without the mark of a stopped repair, and
// without its own keys when those are deleted.
Tree Carried(Tree entry, bool removeForeign)
{
    // The tree was taken by value, so the caller's snapshot keeps its mark and can still be
    // compared after a restore. Erasing a mark that is not there does nothing.
    entry.values.erase(kRepairMark);
    if (removeForeign) entry.keys.clear();
    return entry;
}

// One way to spoil the list that MakeCleanList() builds, with what check and repair are expected
// to make of it. The check test and the repair test both run through these.
struct Damage {
    // Shown in failure messages, to tell which damage a failed comparison belongs to.
    const char* what;
    std::function<void()> make;
    // Uses the numbers before repair, and counts as check does: the count is the number of
    // subkeys, whatever their names.
    std::vector<std::string> found;        // what check reports
    // Runs repair with --remove-foreign. Keys not named by entry numbers, and keys inside entries,
    // are then expected to be gone; otherwise they must stay.
    bool removeForeign;                    // how repair is run
    // Old key names, position by position: {2, 3, 4} means that old entry 2 becomes 1, 3 becomes 2
    // and 4 becomes 3. A key left out, such as an empty entry or a half-made copy, is not expected
    // to survive as an entry.
    std::vector<std::wstring> order;       // the entry keys that repair keeps, in their new order
    // Uses the new numbers, so "not-sz 3 URL" before repair turns into "not-sz 2 URL" when entry 1
    // was missing. Empty when repair mends everything found.
    std::vector<std::string> afterRepair;  // what check reports after repair
};

const std::vector<Damage>& DamagedLists()
{
    // The findings follow from the subkey count. With entry 1 deleted, three subkeys are left (2,
    // 3, 4), so the count is 3: number 1 is missing and 4 lies beyond it. With an added key 9
    // there are five subkeys, so 5 is missing and 9 lies beyond.
    static const std::vector<Damage> damages = {
        {"a gap: entry 1 deleted by another program", [] { RawDeleteTree(Entry("1")); },
         {"beyond-count 4", "missing 1"}, false, {L"2", L"3", L"4"}, {}},
        {"an entry key beyond the count", [] { RawSetValue(Entry("9"), "Name", REG_SZ, std::string("I\0", 2)); },
         {"beyond-count 9", "missing 5"}, false, {L"1", L"2", L"3", L"4", L"9"}, {}},
        {"keys not named by entry numbers, kept",
         [] {
             // Foreign keys raise the count too. Three entries and four foreign keys make seven
             // subkeys, so 2, 5, 6 and 7 are missing. Repair numbers the entries 1 to 3 but leaves
             // the foreign keys, so the count stays 7 and 4 to 7 are still missing afterwards.
             for (const char* name : {"x", "0", "-1"}) RawCreateKey(Entry(name));
             // The leading zero makes "01" a foreign key and not entry 1, even though it has a
             // Name. The length 9 is eight characters and the NUL.
             RawSetValue(Entry("01"), "Name", REG_SZ, std::string("zero one\0", 9));
             RawDeleteTree(Entry("2"));
         },
         {"foreign-key -1", "foreign-key 0", "foreign-key 01", "foreign-key x", "missing 2", "missing 5",
          "missing 6", "missing 7"},
         false, {L"1", L"3", L"4"}, {"foreign-key -1", "foreign-key 0", "foreign-key 01", "foreign-key x",
                                      "missing 4", "missing 5", "missing 6", "missing 7"}},
        {"keys not named by entry numbers, removed",
         [] {
             // Here no entry is deleted, so there are eight subkeys and 5 to 8 are missing. Once
             // the foreign keys are removed the count is 4 again and nothing is left to report.
             for (const char* name : {"x", "0", "-1"}) RawCreateKey(Entry(name));
             RawSetValue(Entry("01"), "Name", REG_SZ, std::string("zero one\0", 9));
         },
         {"foreign-key -1", "foreign-key 0", "foreign-key 01", "foreign-key x", "missing 5", "missing 6",
          "missing 7", "missing 8"},
         true, {L"1", L"2", L"3", L"4"}, {}},
        {"a partial entry: an add stopped before its Name", [] { RawCreateKey(Entry("5")); }, {"no-name 5"}, false,
         {L"1", L"2", L"3", L"4"}, {}},
        {"an entry without a Name but with other texts, behind a gap",
         [] {
             // Entry 2 still has its CabiPath and Path when its Name goes, so repair must keep it,
             // as the new entry 1. A key holding nothing at all, as in the case before, is dropped
             // instead.
             RawDeleteTree(Entry("1"));
             DeleteValue(Entry("2"), "Name");
         },
         {"beyond-count 4", "missing 1", "no-name 2"}, false, {L"2", L"3", L"4"}, {"no-name 1"}},
        {"a REG_DWORD value",
         [] {
             // The gap makes repair move entry 3 to 2, so the value has to be copied with its type
             // and its four bytes, not as text.
             RawDeleteTree(Entry("1"));
             RawSetValue(Entry("3"), "URL", REG_DWORD, std::string("\x05\x00\x00\x00", 4));
         },
         {"beyond-count 4", "missing 1", "not-sz 3 URL"}, false, {L"2", L"3", L"4"}, {"not-sz 2 URL"}},
        {"string values of other types: REG_EXPAND_SZ and REG_MULTI_SZ",
         [] {
             // The copy must keep both types, must not expand %TEMP%, and must carry the
             // REG_MULTI_SZ past its first NUL. The lengths 9 and 5 include the closing NULs.
             RawDeleteTree(Entry("1"));
             RawSetValue(Entry("2"), "Path", REG_EXPAND_SZ, std::string("%TEMP%\\b\0", 9));
             RawSetValue(Entry("3"), "TAG", REG_MULTI_SZ, std::string("a\0b\0\0", 5));
         },
         {"beyond-count 4", "missing 1", "not-sz 2 Path", "not-sz 3 TAG"}, false, {L"2", L"3", L"4"},
         {"not-sz 1 Path", "not-sz 2 TAG"}},
        {"a value without its NUL",
         [] {
             // The gap is at 2 so that entry 3 has to move. A copy that added the missing NUL
             // would show, as no-nul is expected again at the new number.
             RawDeleteTree(Entry("2"));
             SetValueWithoutNul(Entry("3"), "CabiPath", "no nul");
         },
         {"beyond-count 4", "missing 2", "no-nul 3 CabiPath"}, false, {L"1", L"3", L"4"}, {"no-nul 2 CabiPath"}},
        {"an entry with keys of its own, kept",
         [] {
             // Two levels of keys, a default value (the empty name) and binary data beginning with
             // a zero byte: the move has to carry the whole tree. Check names the direct child and
             // not the grandchild below it.
             RawDeleteTree(Entry("1"));
             RawSetValue(Entry("3") + "\\child\\grandchild", "deep", REG_BINARY, std::string("\x00\xff", 2));
             RawSetValue(Entry("3") + "\\child", "", REG_SZ, std::string("default\0", 8));
         },
         {"beyond-count 4", "entry-subkey 3\\child", "missing 1"}, false, {L"2", L"3", L"4"},
         {"entry-subkey 2\\child"}},
        {"an entry with keys of its own but no values, kept with them",
         [] {
             // Writing below 4 after deleting it creates it again, this time with a child and no
             // values. The subkeys are 2, 3 and 4, so the count is 3. Having a key of its own is
             // enough for an entry to be kept, though it has no texts.
             RawDeleteTree(Entry("1"));
             RawDeleteTree(Entry("4"));
             RawSetValue(Entry("4") + "\\child", "kept", REG_SZ, std::string("k\0", 2));
         },
         {"beyond-count 4", "entry-subkey 4\\child", "missing 1", "no-name 4"}, false, {L"2", L"3", L"4"},
         {"entry-subkey 3\\child", "no-name 3"}},
        {"an entry with keys of its own, removed",
         [] {
             // With --remove-foreign the child must go together with the grandchild below it, so
             // nothing is left to report.
             RawDeleteTree(Entry("1"));
             RawCreateKey(Entry("3") + "\\child\\grandchild");
         },
         {"beyond-count 4", "entry-subkey 3\\child", "missing 1"}, true, {L"2", L"3", L"4"}, {}},
        {"the mark of a stopped repair whose copy has gone since",
         [] {
             // The mark says that entry 3 was copied to 1, yet there is no key 1. Entry 3 is then
             // the one copy there is, so repair must drop the mark and keep the entry.
             RawDeleteTree(Entry("1"));
             SetRepairMark(Entry("3"), L"copied 1");
         },
         {"beyond-count 4", "missing 1", "stopped-repair 3 favo repair: moving to"}, false, {L"2", L"3", L"4"}, {}},
        {"the mark of a stopped repair whose copy was left unfinished",
         [] {
             // Key 1 is a half-written copy of entry 3, not an entry of its own, so the expected
             // order leaves it out and old entry 2 takes number 1. The subkeys 1 to 4 are all
             // there, so the mark is the single finding.
             RawDeleteTree(Entry("1"));
             SetRepairMark(Entry("3"), L"copying 1");
             RawSetValue(Entry("1"), "Name", REG_SZ, std::string("half\0", 5));
         },
         {"stopped-repair 3 favo repair: moving to"}, false, {L"2", L"3", L"4"}, {}},
        {"values that are not entry texts, and a text going on after its NUL",
         [] {
             // The numbering is left intact, so repair has nothing to do and the same three
             // findings remain. This is the case in which no backup may be named.
             RawSetValue(Entry("4"), "Extra", REG_SZ, std::string("x\0", 2));
             RawSetValue(Entry("1"), "URL", REG_SZ, std::string("a\0b\0", 4));
             RawSetValue(kMainListPath, "Count", REG_DWORD, std::string("\x04\x00\x00\x00", 4));
         },
         {"foreign-value 4 Extra", "list-value  Count", "text-after-nul 1 URL"}, false, {L"1", L"2", L"3", L"4"},
         {"foreign-value 4 Extra", "list-value  Count", "text-after-nul 1 URL"}},
    };
    return damages;
}

// Starts each test with no list key and no kept backups, and clears up behind it. Tests that
// expect a missing list, or count the kept backups, rely on this.
class FavoRepair : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetFavoState();
        DeleteKeptBackups();
        ASSERT_EQ(GetACP(), 1252u) << "the Russian writer's bytes differ from this code page's only then";
    }
    void TearDown() override
    {
        // A value left behind would make a repair started by a later test in this process stop
        // early.
        SetEnvironmentVariableA("FAVO_STOP_AFTER_CHANGES", nullptr);
        DeleteKeptBackups();
        ResetFavoState();
    }
};

TEST_F(FavoRepair, CheckPassesACleanListAndAMissingOne)
{
    // Runs before anything is created: a list key that does not exist is not damage, and the JSON
    // tells it apart through "exists".
    FavoRun missing = RunFavo(L"check main --json");
    EXPECT_EQ(missing.code, 0u) << missing.err;
    EXPECT_EQ(json::parse(missing.out, nullptr, false)["exists"], false);
    // With no subkeys the count is 0, so no number can be missing.
    RawCreateKey(kMainListPath);
    EXPECT_EQ(RunFavo(L"check main").code, 0u) << "an empty list key";

    MakeCleanList();
    FavoRun clean = RunFavo(L"check main");
    EXPECT_EQ(clean.code, 0u) << clean.out << clean.err;
    EXPECT_NE(clean.out.find("clean: 4 entries, numbered 1..4"), std::string::npos) << clean.out;
    json report = json::parse(RunFavo(L"check main --json").out, nullptr, false);
    EXPECT_EQ(report["clean"], true);
    EXPECT_EQ(report["entries"], json::array({1, 2, 3, 4}));
    EXPECT_EQ(RunFavo(L"check other").code, 0u) << "the other list is not main's";
}

TEST_F(FavoRepair, CheckFindsEachDamageAndChangesNothing)
{
    for (const Damage& damage : DamagedLists()) {
        ResetFavoState();
        MakeCleanList();
        damage.make();
        // The dump starts at the vendor key, above the list, so a write by check elsewhere under
        // that key would show as well.
        std::string before = RawDump(kVendorPath);
        FavoRun json = RunFavo(L"check main --json");
        EXPECT_EQ(json.code, kExitFoundProblems) << damage.what << ": " << json.err;
        EXPECT_EQ(Findings(json), Sorted(damage.found)) << damage.what;
        FavoRun text = RunFavo(L"check main");
        EXPECT_EQ(text.code, kExitFoundProblems) << damage.what;
        // The text report must have as many lines as there are findings, which holds it to the
        // same result as the JSON report.
        EXPECT_EQ(static_cast<size_t>(std::count(text.out.begin(), text.out.end(), '\n')), damage.found.size())
            << damage.what << ": one line per finding\n" << text.out;
        // Stops at "finding" without an ending, so that it matches both "1 finding" and "2
        // findings".
        std::string summary = "list main is not clean: " + std::to_string(damage.found.size()) + " finding";
        EXPECT_NE(text.err.find(summary), std::string::npos) << text.err;
        EXPECT_EQ(RawDump(kVendorPath), before) << damage.what;
    }
}

TEST_F(FavoRepair, CheckSpeaksOfOneSubkeyAndOneEntry)
{
    MakeCleanList();
    // Leaves entry 4 alone. One subkey gives the count 1, so 1 is missing and 4 lies beyond it,
    // and both messages need their singular forms.
    for (const char* number : {"1", "2", "3"}) RawDeleteTree(Entry(number));
    FavoRun run = RunFavo(L"check main");
    EXPECT_EQ(run.out, "missing: entry 1 is missing: the list key has 1 subkey, so the library counts 1 entry, but "
                       "none is named \"1\"\nbeyond-count: entry 4 lies beyond the count 1: list, export and clear "
                       "do not reach it, and adding stops when it reaches number 4\n");
}

// After repair, an entry whose Name is a REG_DWORD is left: repair says which entry stays, why,
// and what to do, and the rest of the list is edited as usual.
TEST_F(FavoRepair, WhatRepairCannotMendIsSaidAndKeepsNoOtherEntryFromBeingEdited)
{
    // Built without the library: keys 1, 3 and 4, so 2 is missing. Repair turns them into 1 (A), 2
    // (the REG_DWORD Name) and 3 (D), and the messages below name entry 2 for that reason.
    RawSetValue(Entry("1"), "Name", REG_SZ, std::string("A\0", 2));
    RawSetValue(Entry("3"), "Name", REG_DWORD, std::string("\x05\0\0\0", 4));
    RawSetValue(Entry("3"), "URL", REG_SZ, std::string("https://c.example/\0", 19));
    RawSetValue(Entry("4"), "Name", REG_SZ, std::string("D\0", 2));
    FavoRun repaired = RunFavo(L"repair main");
    ASSERT_EQ(repaired.code, 0u) << repaired.err;
    EXPECT_NE(repaired.out.find("Repaired list main: 3 entries, numbered 1..3."), std::string::npos) << repaired.out;
    EXPECT_NE(repaired.out.find("entry 2 stays unmended, since repair copies what it holds as it is and cannot make it "
                                "text: give it texts (favo set main 2 --name TEXT), or remove it (favo remove main 2); "
                                "the other entries can be edited as they are"),
              std::string::npos)
        << repaired.out;
    // The second run has nothing to renumber, yet it must exit with 0 and give the advice again,
    // because the entry still needs the user.
    FavoRun again = RunFavo(L"repair main");
    EXPECT_EQ(again.code, 0u) << again.err;
    EXPECT_NE(again.out.find("nothing was changed"), std::string::npos) << again.out;
    EXPECT_NE(again.out.find("entry 2 stays unmended"), std::string::npos) << "said again: " << again.out;
    RawValue dword{REG_DWORD, std::string("\x05\0\0\0", 4)};

    // Another entry is removed, and the REG_DWORD goes with its entry to number 1, as stored.
    FavoRun removed = RunFavo(L"remove main 1");
    ASSERT_EQ(removed.code, 0u) << removed.err;
    EXPECT_EQ(RawGetValue(Entry("1"), "Name"), dword);
    EXPECT_EQ(RawGetValue(Entry("1"), "URL"), SzValue("https://c.example/"));
    EXPECT_EQ(RawGetValue(Entry("2"), "Name"), SzValue("D"));
    EXPECT_FALSE(RawKeyExists(Entry("3")));

    // Its own TAG would lose the REG_DWORD Name, and is refused; a Name text mends it.
    std::string before = RawDump(kMainListPath);
    // Giving a TAG alone is refused with 2 and must leave the list as it was. Giving a Name in the
    // same command is accepted, since the text takes the place of the REG_DWORD.
    FavoRun tagged = RunFavo(L"set main 1 --tag t");
    EXPECT_EQ(tagged.code, kExitUsage) << tagged.err;
    EXPECT_NE(tagged.err.find("entry 1, value \"Name\" is REG_DWORD"), std::string::npos) << tagged.err;
    EXPECT_NE(tagged.err.find("(favo set main 1 --name TEXT) or remove the entry (favo remove main 1)"),
              std::string::npos) << tagged.err;
    EXPECT_EQ(RawDump(kMainListPath), before);
    FavoRun named = RunFavo(L"set main 1 --name C --tag t");
    ASSERT_EQ(named.code, 0u) << named.err;
    EXPECT_EQ(RawGetValue(Entry("1"), "Name"), SzValue("C"));
    EXPECT_EQ(RunFavo(L"check main").code, 0u);
}

TEST_F(FavoRepair, CheckNeedsNoLock)
{
    MakeCleanList();
    RawDeleteTree(Entry("2"));
    // Held while the child runs. A check that tried to take the lock could not get it and would
    // not return its findings.
    ASSERT_EQ(LockFavoData(), 1) << "this test program is the writer";
    FavoRun run = RunFavo(L"check main --json");
    EXPECT_EQ(run.code, kExitFoundProblems) << run.err;
    EXPECT_EQ(Findings(run), Sorted({"beyond-count 4", "missing 2"}));
}

TEST_F(FavoRepair, RepairRenumbersKeepingEveryByteAndTheBackupRestoresExactly)
{
    for (const Damage& damage : DamagedLists()) {
        ResetFavoState();
        MakeCleanList();
        damage.make();
        // Both snapshots are taken after the damage and before repair. They are the measure for
        // the moved entries and, further down, for the restored list.
        Tree before = MainList();
        std::string dumpBefore = RawDump(kVendorPath);
        // check sends to a plain repair exactly when that repair has something to do.
        const std::string renumbers = "'favo repair main' renumbers";
        // Read before repair runs, while check still sees the damage. It is compared below with
        // whether repair in fact changed something.
        bool promised = RunFavo(L"check main").err.find(renumbers) != std::string::npos;
        FavoRun run = RunFavo(damage.removeForeign ? L"repair main --remove-foreign" : L"repair main");
        EXPECT_EQ(run.code, 0u) << damage.what << ": " << run.out << run.err;

        // The entries kept, numbered 1..n in their old order, each carried whole.
        Tree after = MainList();
        for (size_t i = 0; i < damage.order.size(); ++i) {
            std::wstring number = std::to_wstring(i + 1);
            ASSERT_TRUE(after.keys.count(number)) << damage.what << ": no entry " << i + 1 << "\n" << TreeText(after);
            // The mark is stripped from the old tree and not from the new one, so a mark that
            // repair forgot to delete fails here.
            EXPECT_EQ(after.keys[number], Carried(before.keys[damage.order[i]], damage.removeForeign))
                << damage.what << ": entry " << i + 1 << " is not old entry " << Utf8(damage.order[i]) << "\n"
                << TreeText(after.keys[number]) << "--- was\n" << TreeText(before.keys[damage.order[i]]);
        }
        // Picks out the foreign keys: a name with something other than digits ("x", "-1") or with
        // a leading zero ("0", "01"). They must stay under their own names, or be gone with
        // --remove-foreign.
        for (const auto& [name, key] : before.keys)
            if (!std::all_of(name.begin(), name.end(), iswdigit) || name[0] == L'0')
                EXPECT_EQ(after.keys.count(name), damage.removeForeign ? 0u : 1u) << damage.what << Utf8(name);
        EXPECT_EQ(after.values, before.values) << damage.what << ": the list key's own values stay";
        EXPECT_EQ(Findings(RunFavo(L"check main --json")), Sorted(damage.afterRepair)) << damage.what;
        // Findings may remain, but check must no longer send the user to repair for them, or the
        // user would be told to run it without end.
        FavoRun recheck = RunFavo(L"check main");
        EXPECT_EQ(recheck.err.find(renumbers), std::string::npos)
            << damage.what << ": a repair run again would change nothing\n" << recheck.err;
        // Left out with --remove-foreign, since check speaks of a plain repair, which does less.
        if (!damage.removeForeign) EXPECT_EQ(promised, !(before == after)) << damage.what;

        // The Russian writer's bytes, as an 8-bit reader sees them, wherever the entry went.
        int russian = 0;
        // Searches by bytes, as the entry's number differs from damage to damage. Exactly one
        // match is wanted, so both a lost entry and a leftover second copy fail.
        for (const auto& [name, key] : after.keys) {
            if (RawGetValue(Entry(Utf8(name)), "Name") != SzValue("\xc6\xb8\xeb\xf2\xfb\xe9")) continue;
            ++russian;
            EXPECT_EQ(RawGetValue(Entry(Utf8(name)), "Path"), SzValue("C:\\\xcf\xe0\xef\xea\xe0")) << damage.what;
        }
        EXPECT_EQ(russian, 1) << damage.what;

        std::wstring backup = RestoreFileIn(run.out);
        // When repair changed nothing there is no backup to restore, so the rest of the loop is
        // skipped.
        if (before == after) {
            EXPECT_EQ(backup, L"") << damage.what << ": nothing changed, so nothing was saved";
            continue;
        }
        ASSERT_NE(backup, L"") << damage.what << ": " << run.out;
        // Something the backup did not hold goes again on restoring: a new entry and a key.
        AddInLocale(GetThreadLocale(), {{L"added later"}});
        RawCreateKey(Entry("later\\below"));
        FavoRun restore = RunFavo(L"repair main --restore \"" + backup + L"\"");
        EXPECT_EQ(restore.code, 0u) << damage.what << ": " << restore.err;
        // The comparison is with the damaged list and not the repaired one: restoring must bring
        // back the gaps, the foreign keys and even the mark of a stopped repair.
        EXPECT_EQ(MainList(), before) << damage.what << "\n" << TreeText(MainList());
        EXPECT_EQ(RawDump(kVendorPath), dumpBefore) << damage.what;
    }
}

TEST_F(FavoRepair, TheCyrillicTextKeepsItsCodePage1251Bytes)
{
    MakeCleanList();
    // Entry 4 has to carry the wide text before the gap is made. With 1 and 2 deleted, old 3
    // becomes 1 and old 4 becomes 2, so both special texts are moved.
    SetWideTag();
    RawDeleteTree(Entry("1"));
    RawDeleteTree(Entry("2"));
    // Makes sure that the setup wrote the code page 1251 bytes; without them the comparisons after
    // repair would prove nothing.
    ASSERT_EQ(RawGetValue(Entry("3"), "Name"), SzValue("\xc6\xb8\xeb\xf2\xfb\xe9")) << "Жёлтый in code page 1251";
    FavoRun run = RunFavo(L"repair main");
    ASSERT_EQ(run.code, 0u) << run.err;
    EXPECT_EQ(RawGetValue(Entry("1"), "Name"), SzValue("\xc6\xb8\xeb\xf2\xfb\xe9"));
    EXPECT_EQ(RawGetValue(Entry("1"), "Path"), SzValue("C:\\\xcf\xe0\xef\xea\xe0"));
    EXPECT_EQ(MainList().keys[L"2"].values[L"TAG"], std::make_pair(DWORD{REG_SZ}, std::string("\x16\x04\x2f\x00\x00\x00", 6)))
        << "a text outside code page 1252 stays as it was written";
    FavoRun check = RunFavo(L"check main --json");
    EXPECT_EQ(check.code, kExitTextsNotKept) << "only the wide text is left, which code page 1252 changes";
    EXPECT_EQ(Findings(check), Sorted({"code-page 2 TAG"}));
}

TEST_F(FavoRepair, RepairStoppedAtAnyChangeLosesNothingAndRunningItAgainFinishes)
{
    // Makes the same damage for each round, with kinds that need different changes: entries to
    // move, keys inside an entry, an empty key to drop and a foreign key.
    auto make = [] {
        MakeCleanList();
        RawDeleteTree(Entry("1"));                                   // a gap at the start
        RawCreateKey(Entry("2") + "\\child\\grandchild");            // entry keys of its own
        RawSetValue(Entry("2") + "\\child", "kept", REG_SZ, std::string("k\0", 2));
        RawSetValue(Entry("7"), "Name", REG_SZ, std::string("G\0", 2));  // beyond the count
        RawCreateKey(Entry("6"));                                    // an add stopped early
        RawCreateKey(Entry("x"));                                    // not an entry
    };
    for (bool removeForeign : {false, true}) {
        std::wstring command = removeForeign ? L"repair main --remove-foreign" : L"repair main";
        ResetFavoState();
        make();
        const Tree before = MainList();
        ASSERT_EQ(RunFavo(command).code, 0u);
        // The result of a repair that was not interrupted. Each stopped and resumed repair has to
        // end in this same tree.
        const Tree finished = MainList();
        // The keys that must survive. 6 is missing here because it holds nothing, and "x" because
        // it is not an entry.
        const std::vector<std::wstring> entries = {L"2", L"3", L"4", L"7"};

        int stops = 0;
        // Each round rebuilds the damage and stops one change later than the round before. The
        // loop ends when repair reaches its end, with exit code 0, before the stop comes.
        for (int stopAfter = 1;; ++stopAfter) {
            ResetFavoState();
            make();
            SetEnvironmentVariableA("FAVO_STOP_AFTER_CHANGES", std::to_string(stopAfter).c_str());
            FavoRun stopped = RunFavo(command);
            // Cleared at once: the repair and the restore run further down would otherwise be
            // stopped as well.
            SetEnvironmentVariableA("FAVO_STOP_AFTER_CHANGES", nullptr);
            if (stopped.code == 0) break;
            ASSERT_EQ(stopped.code, kExitStopped) << stopAfter << ": " << stopped.err;
            // Ends the test if repair goes on making changes without finishing, which would keep
            // this loop running.
            ASSERT_LT(++stops, 200) << "repair never ends";

            // Each entry is still there whole, at its old number or its new one (or both).
            Tree now = MainList();
            for (const std::wstring& old : entries) {
                // Carried() is applied to both sides, because at the moment of the stop an entry
                // may have its mark set, or its own keys already deleted under --remove-foreign.
                // Neither counts as a loss.
                Tree wanted = Carried(before.keys.at(old), removeForeign);
                bool whole = std::any_of(now.keys.begin(), now.keys.end(), [&](const auto& key) {
                    return Carried(key.second, removeForeign) == wanted;
                });
                EXPECT_TRUE(whole) << (removeForeign ? "removing, " : "") << "stopped after change " << stopAfter
                                   << ": entry " << Utf8(old) << " is not whole anywhere\n" << TreeText(now);
            }
            bool marked = std::any_of(now.keys.begin(), now.keys.end(),
                                      [](const auto& key) { return key.second.values.count(kRepairMark); });
            // A stop may leave no mark behind, and then there is nothing for check to name.
            if (marked) {
                std::vector<std::string> found = Findings(RunFavo(L"check main --json"));
                EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                                        [](const std::string& f) { return f.rfind("stopped-repair ", 0) == 0; }))
                    << "stopped after change " << stopAfter << ": check names the stopped repair";
            }
            FavoRun again = RunFavo(command);
            EXPECT_EQ(again.code, 0u) << stopAfter << ": " << again.err;
            EXPECT_EQ(MainList(), finished) << (removeForeign ? "removing, " : "") << "stopped after change "
                                            << stopAfter << ", then run again:\n" << again.out << TreeText(MainList());

            // The backup was saved before the first change, and it gives back the damaged list.
            std::wstring backup = RestoreFileIn(stopped.out);
            ASSERT_NE(backup, L"") << "stopped after change " << stopAfter << ": no backup named\n" << stopped.out;
            ASSERT_NE(GetFileAttributesW(backup.c_str()), INVALID_FILE_ATTRIBUTES) << Utf8(backup);
            FavoRun restored = RunFavo(L"repair main --restore \"" + backup + L"\"");
            EXPECT_EQ(restored.code, 0u) << restored.err;
            EXPECT_EQ(MainList(), before) << "stopped after change " << stopAfter << ", then restored";
        }
        // Guards against passing without testing: if favo ignored the variable, the first round
        // would exit with 0 and the loop would end with no stop at all.
        EXPECT_GT(stops, 10) << "every move, copy and deletion was a place to stop";
    }
}

// Another program that ignores the lock changes the copy of an entry that repair moves,
// before repair reads the copy back: the original stays, and a repair run again moves it.
TEST_F(FavoRepair, AMoveWhoseCopyDoesNotReadBackKeepsTheOriginal)
{
    MakeCleanList();
    RawDeleteTree(Entry("1"));
    const Tree before = MainList();
    FavoRun run;
    {
        // The pause is set up before repair starts, so repair cannot run past the point between
        // writing the copy and reading it back.
        TestPause pause("repair-copy-written");
        RunningFavo repair(L"repair main");
        pause.StopNaming();
        ASSERT_TRUE(pause.WaitUntilPaused()) << "favo repair did not copy an entry within four minutes";
        ASSERT_TRUE(RawKeyExists(Entry("1"))) << "the copy of entry 2 is at 1";
        // Plays the other program: with repair paused, the copy of entry 2 at key 1 is changed so
        // that it no longer equals the original.
        RawSetValue(Entry("1"), "Name", REG_SZ, std::string("changed\0", 8));
        pause.GoOn();
        run = repair.Finish();
    }
    EXPECT_EQ(run.code, 1u) << run.out << run.err;
    EXPECT_NE(run.err.find("the copy of entry 2 at 1 of list main does not read back as the entry; both are kept"),
              std::string::npos) << run.err;
    Tree after = MainList();
    ASSERT_TRUE(after.keys.count(L"2")) << "the entry being moved is gone\n" << TreeText(after);
    // Entry 2 may still have the mark of the failed move, so it is taken off before comparing.
    EXPECT_EQ(Carried(after.keys[L"2"], false), before.keys.at(L"2")) << TreeText(after.keys[L"2"]);

    // The second run must replace the altered copy at 1 with the original. Old entries 2, 3 and 4
    // then stand at 1, 2 and 3.
    FavoRun again = RunFavo(L"repair main");
    EXPECT_EQ(again.code, 0u) << again.out << again.err;
    after = MainList();
    for (int number = 1; number <= 3; ++number)
        EXPECT_EQ(after.keys[std::to_wstring(number)], before.keys.at(std::to_wstring(number + 1)))
            << "entry " << number << "\n" << TreeText(after);
}

TEST_F(FavoRepair, ListAndClearPointToCheck)
{
    MakeCleanList();
    // Together with the child key under entry 4, the gap gives list and clear something they
    // cannot deal with themselves. Both must send the user to check, and clear must also fail.
    RawDeleteTree(Entry("2"));
    RawCreateKey(Entry("4\\child"));
    FavoRun list = RunFavo(L"list main");
    EXPECT_NE(list.err.find("'favo check main'"), std::string::npos) << list.err;
    FavoRun clear = RunFavo(L"clear main");
    EXPECT_NE(clear.code, 0u);
    EXPECT_NE(clear.err.find("'favo check main'"), std::string::npos) << clear.err;
}

TEST_F(FavoRepair, RepairOfTheOtherListLeavesMainAlone)
{
    MakeCleanList();
    RawDeleteTree(Entry("1"));
    std::string main = RawDump(kMainListPath);
    // Two subkeys named 3 and 5 give the count 2, so both lie beyond it and 1 and 2 are missing.
    // Repair makes 3 into 1 and 5 into 2. The added '\0' puts the NUL into the stored data.
    for (const char* number : {"3", "5"})
        RawSetValue(std::string(kOtherListPath) + "\\" + number, "Name", REG_SZ, std::string(number) + '\0');
    FavoRun check = RunFavo(L"check other --json");
    EXPECT_EQ(Findings(check), Sorted({"beyond-count 3", "beyond-count 5", "missing 1", "missing 2"}));
    FavoRun run = RunFavo(L"repair other");
    EXPECT_EQ(run.code, 0u) << run.err;
    EXPECT_EQ(RawSubKeyNames(kOtherListPath), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(RawGetValue(std::string(kOtherListPath) + "\\2", "Name"), SzValue("5"));
    EXPECT_EQ(RawDump(kMainListPath), main);
}

TEST_F(FavoRepair, HelpNamesTheCommandsAndTheirExitCodes)
{
    FavoRun top = RunFavo(L"--help");
    for (const char* command : {"check", "repair"}) {
        EXPECT_NE(top.out.find(command), std::string::npos) << top.out;
        FavoRun run = RunFavo(Wide(command) + L" --help");
        EXPECT_EQ(run.code, 0u) << command;
        EXPECT_NE(run.out.find(std::string("Usage: favo ") + command), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("Exit codes: 0"), std::string::npos) << run.out;
    }
    // The number in the help text has to agree with kExitFoundProblems; nothing else ties the two
    // together here.
    EXPECT_NE(RunFavo(L"check --help").out.find("5 something was found"), std::string::npos);
    EXPECT_NE(top.out.find("5  favo check found problems"), std::string::npos) << top.out;
}

TEST_F(FavoRepair, ANameABackupCannotHoldRefusesTheRepair)
{
    // A lone UTF-16 surrogate in a key name, which another program may create, has no UTF-8
    // form, so a backup could not give it back.
    MakeCleanList();
    RawDeleteTree(Entry("1"));
    HKEY key = nullptr;
    // Created with the wide call, because a lone surrogate does not survive conversion from 8-bit
    // text. The key counts as the fourth subkey beside 2, 3 and 4, so 1 is missing but 4 is not
    // beyond the count.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (WidePath(kMainListPath) + L"\\lone \xd800").c_str(), 0, nullptr,
                              0, KEY_WRITE, nullptr, &key, nullptr), ERROR_SUCCESS);
    RegCloseKey(key);
    Tree before = MainList();
    FavoRun check = RunFavo(L"check main --json");
    EXPECT_EQ(check.code, kExitFoundProblems) << check.err;
    // Check can still report the key, with U+FFFD (the bytes ef bf bd) in place of the surrogate.
    // That is good enough to read but not to restore from, which is why repair refuses below.
    EXPECT_EQ(Findings(check), Sorted({"foreign-key lone \xef\xbf\xbd", "missing 1"}));
    FavoRun run = RunFavo(L"repair main");
    EXPECT_EQ(run.code, kExitUsage) << "a backup that cannot hold the list refuses before anything changes: "
                                    << run.out;
    EXPECT_NE(run.err.find("no exact UTF-8 form"), std::string::npos) << run.err;
    EXPECT_EQ(RestoreFileIn(run.out), L"");
    EXPECT_EQ(MainList(), before);
}

TEST_F(FavoRepair, RepairRefusesWhileTheLockIsHeldAndChangesNothing)
{
    MakeCleanList();
    RawDeleteTree(Entry("1"));
    // Taken before the lock. Repair must give up with 3 before it saves a backup or changes a key.
    std::string before = RawDump(kVendorPath);
    ASSERT_EQ(LockFavoData(), 1);
    FavoRun run = RunFavo(L"repair main");
    EXPECT_EQ(run.code, kExitLockHeld);
    EXPECT_NE(run.err.find("held by another program"), std::string::npos) << run.err;
    EXPECT_EQ(RestoreFileIn(run.out), L"");
    EXPECT_EQ(RawDump(kVendorPath), before);
    ASSERT_NE(UnLockFavoData(), 0);
}

// The list with a gap, repaired: the backup repair saved of it, "" when it named none.
std::wstring BackupOfARepairedGap()
{
    MakeCleanList();
    RawDeleteTree(Entry("1"));
    FavoRun repaired = RunFavo(L"repair main");
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value. Callers therefore check the path for "" themselves.
    EXPECT_EQ(repaired.code, 0u) << repaired.err;
    return RestoreFileIn(repaired.out);
}

TEST_F(FavoRepair, RestoreRefusesWhatIsNotABackupOfThisList)
{
    std::wstring backup = BackupOfARepairedGap();
    ASSERT_NE(backup, L"");
    // Taken after the repair, so it is the repaired list that the refused commands must leave
    // alone.
    std::string before = RawDump(kVendorPath);
    std::wstring notBackup = TestFilePath(L"not-a-backup.json");
    WriteTestFile(notBackup, R"([{"name": "an export, not a backup"}])");
    // Half of a real backup is no longer valid JSON, while the export above is valid JSON of the
    // wrong shape. Both have to end in the same message.
    std::wstring cut = TestFilePath(L"cut-backup.json");
    std::string text = ReadTestFile(backup);
    WriteTestFile(cut, text.substr(0, text.size() / 2));
    struct Case {
        std::wstring command;
        const char* message;
    };
    // The first and the last case use the intact backup, so what is refused there is the wrong
    // list and the pair of options, not the file.
    const Case cases[] = {
        {L"repair other --restore \"" + backup + L"\"", "is a backup of list main, not of list other"},
        {L"repair main --restore \"" + notBackup + L"\"", "not a backup that favo repair saved"},
        {L"repair main --restore \"" + cut + L"\"", "not a backup that favo repair saved"},
        {L"repair main --restore \"" + backup + L"\" --remove-foreign", "--remove-foreign cannot be given together with --restore."},
    };
    for (const Case& c : cases) {
        FavoRun run = RunFavo(c.command);
        EXPECT_EQ(run.code, kExitUsage) << Utf8(c.command);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << Utf8(c.command) << ": " << run.err;
        EXPECT_EQ(RawDump(kVendorPath), before) << Utf8(c.command);
    }
}

// A backup as repair saves it, holding the entries given as JSON subkeys.
std::string CraftedBackup(const json& subkeys)
{
    json backup = json::object();
    // The head has to be what favo accepts. Otherwise the crafted files would be turned away as
    // not being backups, before the fault that each case is about is looked at.
    backup["format"] = "favo list key backup";
    backup["list"] = "main";
    backup["key"] = {{"name", ""}, {"values", json::array()}, {"subkeys", subkeys}};
    return backup.dump();
}

// The value Name "A" as REG_SZ: its UTF-16 bytes with the NUL.
const json kNameA = {{"name", "Name"}, {"type", 1}, {"data", "41000000"}};

// One key in the backup's form, with the value Name "A" unless other values are given. Subkeys
// nest by passing further Subkey() results. The subkeys come before the values in the parameters.
json Subkey(const std::string& name, const json& subkeys = json::array(), const json& values = json::array({kNameA}))
{
    json key = json::object();
    key["name"] = name;
    key["values"] = values;
    key["subkeys"] = subkeys;
    return key;
}

TEST_F(FavoRepair, RestoreChecksTheWholeBackupBeforeChangingAnything)
{
    MakeCleanList();
    const std::string before = RawDump(kVendorPath);
    // In several cases a good key "1" comes before the bad one. A restore that checked as it wrote
    // would already have changed the list by then. "x" and "X" clash because the registry ignores
    // case in key names, and 256 characters is one more than a key name may have.
    const struct {
        const char* what;
        std::string backup;
        const char* message;
    } cases[] = {
        {"a name that climbs out of the list key", CraftedBackup(json::array({Subkey("1"), Subkey("..\\..\\Evil")})),
         "the key \"..\\..\\Evil\" has a backslash in its name"},
        {"a backslash deeper down", CraftedBackup(json::array({Subkey("1", json::array({Subkey("a\\b")}))})), "has a backslash in its name"},
        {"two subkeys of one name", CraftedBackup(json::array({Subkey("1"), Subkey("2"), Subkey("1")})),
         "holds the key \"1\" twice"},
        {"names the registry takes as one", CraftedBackup(json::array({Subkey("x"), Subkey("X")})), "holds the key \"X\" twice"},
        {"an empty key name", CraftedBackup(json::array({Subkey("1"), Subkey("")})), "a key with an empty name"},
        {"two values of one name", CraftedBackup(json::array({Subkey("1", json::array(), json::array({kNameA, kNameA}))})),
         "holds the value \"Name\" twice"},
        {"a key name too long for the registry", CraftedBackup(json::array({Subkey(std::string(256, 'k'))})),
         "longer than 255 characters"},
    };
    std::wstring file = TestFilePath(L"crafted-backup.json");
    for (const auto& c : cases) {
        WriteTestFile(file, c.backup);
        FavoRun run = RunFavo(L"repair main --restore \"" + file + L"\"");
        EXPECT_EQ(run.code, kExitUsage) << c.what << ": " << run.out << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find("nothing was changed"), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(RawDump(kVendorPath), before) << c.what;
        // Holds because SetUp deleted the kept backups and no repair has run in this test. A
        // backup counted here would come from the refused restore.
        EXPECT_EQ(CountKeptBackups(), 0) << c.what << ": nothing was saved either";
    }
    // Looks at the place that the name with the two steps up in the first case points to, which
    // lies outside the dumps compared above.
    EXPECT_FALSE(RawKeyExists("Software\\Evil")) << "nothing was written outside the list";
}

TEST_F(FavoRepair, RestoreSavesTheListItReplacesFirst)
{
    std::wstring damaged = BackupOfARepairedGap();
    ASSERT_NE(damaged, L"");
    // Changes the repaired list after its backup was made, so the current list differs from both
    // the damaged and the freshly repaired one, and the older file could not give it back.
    RawSetValue(Entry("2"), "Extra", REG_BINARY, std::string("\x01\x02", 2));  // changed since
    const Tree current = MainList();

    FavoRun restored = RunFavo(L"repair main --restore \"" + damaged + L"\"");
    EXPECT_EQ(restored.code, 0u) << restored.err;
    std::wstring saved = RestoreFileIn(restored.out);
    ASSERT_NE(saved, L"") << "the restore names the backup of the list it replaced:\n" << restored.out;
    // The list being replaced must go to a file of its own; written over the older backup, it
    // would destroy the one just restored from.
    EXPECT_NE(saved, damaged);
    EXPECT_NE(restored.out.find("Restored list main from"), std::string::npos) << restored.out;
    // Restoring the second file undoes the first restore, bringing back the renumbered entries and
    // the Extra value added in between.
    FavoRun back = RunFavo(L"repair main --restore \"" + saved + L"\"");
    EXPECT_EQ(back.code, 0u) << back.err;
    EXPECT_EQ(MainList(), current) << "the wrong file restored loses nothing";
}

}  // namespace
