// favo's editing commands end to end: show, set, move and copy round trips, --wait for a
// held lock (and the list as its holder left it), and the --json forms of count and add.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "favo_lists.h"

namespace {

// These tests run the favo program, through RunFavo for a command that runs to its end and through
// RunningFavo where two must overlap, and check its exit code, its output and the list read back
// with ListJson. Lists are filled beforehand with AddDirect, so a command meets known entries. For
// refused commands, a snapshot from Everything() taken before must equal one taken after. The
// tests of --wait depend on order: the lock must be held, and the waiter must have said that it
// waits, before the list changes or the lock is let go.
class FavoEdit : public FavoTest {};

// Texts are given in the order Name, CabiPath, Path, URL, TAG. A nullptr means the entry lacks
// that text, which differs from L"": entry 2 has an empty CabiPath but no URL at all.
const std::vector<Texts> kThree = {{L"A", L"ca", nullptr, L"ua"}, {L"B", L"", L"p\tb"}, {L"C", nullptr, nullptr,
                                                                                         nullptr, L"tc"}};
// The same three entries as kThree in the form favo prints them. Entry numbers start at 1, so
// entry n stands at index n - 1; a change to one table has to be made in the other.
const json kThreeJson[] = {Entry(1, "A", "ca", nullptr, "ua"), Entry(2, "B", "", "p\tb"),
                           Entry(3, "C", nullptr, nullptr, nullptr, "tc")};

TEST_F(FavoEdit, ShowTellsEmptyTextFromNoText)
{
    AddDirect(FAVO_LIST_MAIN, kThree);
    FavoRun run = RunFavo(L"show main 2");
    EXPECT_EQ(run.code, 0u) << run.err;
    // Quotes mark a text that exists, even an empty one, and (no text) stands without them. The
    // tab in Path comes out as the two characters \t.
    EXPECT_EQ(run.out, "Entry 2 of list main\n"
                       "  Name:     \"B\"\n"
                       "  CabiPath: \"\"\n"
                       "  Path:     \"p\\tb\"\n"
                       "  URL:      (no text)\n"
                       "  TAG:      (no text)\n");
    for (int number = 1; number <= 3; ++number) {
        FavoRun shown = RunFavo(L"show main " + std::to_wstring(number) + L" --json");
        EXPECT_EQ(shown.code, 0u);
        // The last argument makes the parser return a discarded value instead of throwing, so
        // output that is not JSON fails this comparison and the loop goes on.
        EXPECT_EQ(json::parse(shown.out, nullptr, false), kThreeJson[number - 1]) << number;
    }
    FavoRun missing = RunFavo(L"show main 4");
    EXPECT_EQ(missing.code, static_cast<DWORD>(kExitUsage));
    EXPECT_NE(missing.err.find("list main has no entry 4 (it holds 3 entries)"), std::string::npos) << missing.err;
}

TEST_F(FavoEdit, SetChangesOnlyTheTextsItNames)
{
    struct Case {
        const wchar_t* options;
        // The other entries need no field here, because the check below puts kThreeJson[0] and
        // kThreeJson[2] around this value.
        json second;  // entry 2 afterwards
    };
    // An option given "" stores the empty text, while --unset takes the text away. The last case
    // shows both in one command: Name becomes "", Path goes, CabiPath is replaced.
    const Case cases[] = {
        {L"--name Bee", Entry(2, "Bee", "", "p\tb")},
        {L"--url https://b.example --tag \"\"", Entry(2, "B", "", "p\tb", "https://b.example", "")},
        {L"--unset cabi-path --unset path", Entry(2, "B")},
        {L"--name \"\" --unset path --cabi-path C:\\b", Entry(2, "", "C:\\b")},
    };
    for (const Case& c : cases) {
        // Starting afresh keeps one case's edit from reaching the next, since every expected value
        // is worked out from kThree.
        ResetFavoState();
        AddDirect(FAVO_LIST_MAIN, kThree);
        FavoRun run = RunFavo(std::wstring(L"set main 2 ") + c.options);
        EXPECT_EQ(run.code, 0u) << Utf8(c.options) << ": " << run.err;
        EXPECT_EQ(ListJson(L"main"), json::array({kThreeJson[0], c.second, kThreeJson[2]})) << Utf8(c.options);
    }

    std::string before = Everything();
    // In turn: no text named, an entry past the end, the one text that an entry cannot do without,
    // an unknown text, and the same text both given and unset.
    for (const wchar_t* refused : {L"set main 2", L"set main 4 --name x", L"set main 2 --unset name",
                                   L"set main 2 --unset colour", L"set main 2 --url u --unset url"}) {
        FavoRun run = RunFavo(refused);
        EXPECT_EQ(run.code, static_cast<DWORD>(kExitUsage)) << Utf8(refused);
        EXPECT_FALSE(run.err.empty()) << Utf8(refused);
        EXPECT_EQ(Everything(), before) << Utf8(refused);
    }
}

TEST_F(FavoEdit, MoveKeepsTheOthersInOrder)
{
    // The cases cover a move down, a move up, both directions between neighbours, and a move to
    // the entry's own place, which succeeds and leaves the order alone.
    const struct {
        int from, to;
        std::vector<int> order;  // old numbers in their new order
    } cases[] = {{1, 3, {2, 3, 1}}, {3, 1, {3, 1, 2}}, {2, 3, {1, 3, 2}}, {2, 1, {2, 1, 3}}, {2, 2, {1, 2, 3}}};
    for (const auto& c : cases) {
        ResetFavoState();
        AddDirect(FAVO_LIST_MAIN, kThree);
        FavoRun run = RunFavo(L"move main " + std::to_wstring(c.from) + L" " + std::to_wstring(c.to));
        EXPECT_EQ(run.code, 0u) << run.err;
        json expected = json::array();
        for (int old : c.order) {
            json entry = kThreeJson[old - 1];
            // Entries are renumbered by their new place. For 1 to 3 the order is {2, 3, 1}: old
            // entry 2 meets an empty array and gets 1, old entry 3 gets 2 and old entry 1 gets 3.
            // The size must be read before push_back.
            entry["number"] = expected.size() + 1;
            expected.push_back(entry);
        }
        EXPECT_EQ(ListJson(L"main"), expected) << c.from << " to " << c.to;
    }
    std::string before = Everything();
    // With three entries neither the target nor the source may be 4; a target past the end is
    // refused, not taken to mean the last place.
    EXPECT_EQ(RunFavo(L"move main 1 4").code, static_cast<DWORD>(kExitUsage));
    EXPECT_EQ(RunFavo(L"move main 4 1").code, static_cast<DWORD>(kExitUsage));
    EXPECT_EQ(Everything(), before);
}

TEST_F(FavoEdit, CopyAppendsOrReplaces)
{
    AddDirect(FAVO_LIST_MAIN, kThree);
    FavoRun appended = RunFavo(L"copy main other");
    EXPECT_EQ(appended.code, 0u) << appended.err;
    EXPECT_EQ(ListJson(L"other"), ListJson(L"main"));
    // Lists can be given by number too: 1 is main and 2 is other.
    FavoRun again = RunFavo(L"copy 1 2");
    EXPECT_EQ(again.code, 0u) << again.err;
    // The second copy must land behind the first. The array starts with main's three entries, so
    // the same three are added again as 4, 5 and 6.
    json doubled = ListJson(L"main");
    for (json entry : ListJson(L"main")) {
        entry["number"] = doubled.size() + 1;
        doubled.push_back(entry);
    }
    EXPECT_EQ(ListJson(L"other"), doubled);

    ResetFavoState();
    AddDirect(FAVO_LIST_MAIN, {{L"new"}});
    AddDirect(FAVO_LIST_OTHER, kThree);
    FavoRun replaced = RunFavo(L"copy main other --replace");
    EXPECT_EQ(replaced.code, 0u) << replaced.err;
    // With --replace nothing of the three old entries may stay behind the single new one.
    EXPECT_EQ(ListJson(L"other"), json::array({Entry(1, "new")}));
    // What other held is kept, and its restore command brings it back.
    std::wstring backup = RestoreFileIn(replaced.out);
    ASSERT_FALSE(backup.empty()) << replaced.out;
    EXPECT_NE(replaced.out.find("favo repair other --restore \"" + Utf8(backup) + "\""), std::string::npos);
    EXPECT_EQ(RunFavo(L"repair other --restore \"" + backup + L"\"").code, 0u);
    EXPECT_EQ(ListJson(L"other"), json(kThreeJson));

    // Main now holds 98 entries and other 3: a copy would make 101.
    AddDirect(FAVO_LIST_MAIN, std::vector<Texts>(FAVO_MAX_ENTRIES - 2, Texts{L"n"}));
    std::string before = Everything();
    FavoRun full = RunFavo(L"copy main other");
    EXPECT_EQ(full.code, static_cast<DWORD>(kExitListFull)) << full.err;
    EXPECT_NE(full.err.find("would hold 101 entries"), std::string::npos) << full.err;
    // A list cannot be copied onto itself; the snapshot below covers this refusal together with
    // the full list.
    EXPECT_EQ(RunFavo(L"copy main main").code, static_cast<DWORD>(kExitUsage));
    EXPECT_EQ(Everything(), before);
}

TEST_F(FavoEdit, RewritesRefuseAnEntryWithoutANameBeforeClearing)
{
    // Entry 2 holds a URL but no Name (another program wrote it so): the library refuses to
    // add such an entry, so writing the list back would lose it and everything after it.
    AddDirect(FAVO_LIST_MAIN, {{L"A"}});
    // The explicit length 3 keeps the closing NUL in the registry data; without it the string
    // would end at "uB". This must come before C is added, because C is expected as entry 3.
    RawSetValue(std::string(kMainListPath) + "\\2", "URL", REG_SZ, std::string("uB\0", 3));
    AddDirect(FAVO_LIST_MAIN, {{L"C"}});
    AddDirect(FAVO_LIST_OTHER, {{L"O"}});
    std::string before = Everything();
    // None of these commands names entry 2. They are refused all the same, because the whole list
    // has to be written again, or copied, with that entry in it.
    for (const wchar_t* command : {L"remove main 3", L"move main 1 3", L"set main 1 --tag t", L"copy main other",
                                   L"copy main other --replace"}) {
        FavoRun run = RunFavo(command);
        EXPECT_EQ(run.code, static_cast<DWORD>(kExitUsage)) << Utf8(command) << ": as every other list favo cannot "
                                                               "write back: " << run.err;
        EXPECT_NE(run.err.find("entry 2 of list main has no Name text"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Give it a Name first: favo set main 2 --name TEXT"), std::string::npos) << run.err;
        EXPECT_EQ(Everything(), before) << Utf8(command);
    }
    // Giving it a Name is the way out.
    FavoRun named = RunFavo(L"set main 2 --name B");
    EXPECT_EQ(named.code, 0u) << named.err;
    // The URL written straight to the registry survives, and the neighbours keep their places.
    EXPECT_EQ(ListJson(L"main"), json::array({Entry(1, "A"), Entry(2, "B", nullptr, nullptr, "uB"), Entry(3, "C")}));
}

TEST_F(FavoEdit, WaitTakesTheLockWhenItsHolderLetsGo)
{
    // Every writing command takes --wait; the holder here is a favo of its own.
    RunningFavo holder(L"lock --hold");
    // Without this the waiter could start first and take the lock itself.
    ASSERT_TRUE(holder.WaitForErr("holding the write lock"));
    // The 60 seconds are an upper bound, not a delay: the wait ends as soon as the holder is
    // finished below.
    RunningFavo waiter(L"add main --name waited --wait 60");
    // It says so on one line, naming the favo it waits for.
    ASSERT_TRUE(waiter.WaitForErr("waiting up to 60 seconds for the write lock, which favo (process "));
    // The message is matched in two parts because the process number between them is not known
    // beforehand.
    ASSERT_TRUE(waiter.WaitForErr("): lock --hold holds\n"));
    // Reading does not need the lock, so count answers while it is held.
    EXPECT_EQ(RunFavo(L"count main").out, "0\n") << "it has not written yet";
    EXPECT_EQ(holder.Finish().code, 0u);
    FavoRun waited = waiter.Finish();
    EXPECT_EQ(waited.code, 0u) << waited.err;
    EXPECT_EQ(waited.out, "1\n");
    // One line end in all means that the waiting message was the whole of standard error.
    EXPECT_EQ(std::count(waited.err.begin(), waited.err.end(), '\n'), 1) << waited.err;
    EXPECT_EQ(ListJson(L"main"), json::array({Entry(1, "waited")}));
}

// favo reads the list while it loads the library, before it asks for the lock; what the
// lock's holder changed meanwhile must be what the edit starts from, not the list read earlier.
TEST_F(FavoEdit, WaitStartsFromTheListAsTheHolderLeftIt)
{
    // Adds an entry through the library from the test's own process, which holds the lock at that
    // time. A failed ASSERT leaves just this lambda, not the test that calls it.
    auto append = [](const wchar_t* name) {
        OwnedRecord record;
        SetText(record->Name, name);
        ASSERT_EQ(AddFavoData(FAVO_LIST_MAIN, record.get()), 1);
    };
    struct Case {
        const char* change;
        std::function<void()> make;
        json after;  // list main once favo set main 1 --tag t has waited and run
    };
    // The changes differ in what a stale copy would spoil: a text with the count unchanged, the
    // count itself, and the whole content. In the last case the tag must land on X; an edit based
    // on the earlier list would bring back A, B and C.
    const Case cases[] = {
        {"a text of entry 2", [] { WriteNameIgnoringTheLock(2, "Bee"); },
         json::array({Entry(1, "A", nullptr, nullptr, nullptr, "t"), Entry(2, "Bee"), Entry(3, "C")})},
        {"entry 4 appended", [&] { append(L"D"); },
         json::array({Entry(1, "A", nullptr, nullptr, nullptr, "t"), Entry(2, "B"), Entry(3, "C"), Entry(4, "D")})},
        {"the list cleared and filled again",
         [&] {
             ASSERT_EQ(RemoveAllFavoData(FAVO_LIST_MAIN), 1);
             append(L"X");
             append(L"Y");
         },
         json::array({Entry(1, "X", nullptr, nullptr, nullptr, "t"), Entry(2, "Y")})},
    };
    for (const Case& c : cases) {
        ResetFavoState();
        AddDirect(FAVO_LIST_MAIN, {{L"A"}, {L"B"}, {L"C"}});
        ASSERT_EQ(LockFavoData(), 1);
        RunningFavo waiter(L"set main 1 --tag t --wait 60");
        // The message shows that favo has already loaded the library and is now held up at the
        // lock. Changing the list before this point would not test a stale read.
        ASSERT_TRUE(waiter.WaitForErr("waiting up to 60 seconds for the write lock")) << c.change;
        c.make();
        ASSERT_NE(UnLockFavoData(), 0);
        FavoRun waited = waiter.Finish();
        EXPECT_EQ(waited.code, 0u) << c.change << ": " << waited.err;
        EXPECT_EQ(ListJson(L"main"), c.after) << c.change;
    }
}

TEST_F(FavoEdit, WaitGivesUpWithExitThreeAndChangesNothing)
{
    AddDirect(FAVO_LIST_MAIN, kThree);
    std::wstring file = TestFilePath(L"wait.json");
    // The file is valid, so nothing but the lock keeps the import from being done.
    WriteTestFile(file, R"([{"name": "x"}])");
    std::string before = Everything();
    // The lock is taken by the test process, not by a favo, which is why the message below can say
    // no more than "another program".
    ASSERT_EQ(LockFavoData(), 1);
    for (const std::wstring& command :
         std::vector<std::wstring>{L"add main --name x", L"clear main", L"remove main 1", L"set main 1 --tag t",
                                   L"move main 1 2", L"copy main other", L"import main \"" + file + L"\"",
                                   L"lock --hold", L"repair main"}) {
        DWORD start = GetTickCount();
        FavoRun run = RunFavo(command + L" --wait 1");
        // Unsigned subtraction gives the right span even if the tick counter wraps to zero in
        // between.
        DWORD elapsed = GetTickCount() - start;
        EXPECT_EQ(run.code, static_cast<DWORD>(kExitLockHeld)) << Utf8(command) << ": " << run.err;
        EXPECT_NE(run.err.find("still held by another program after waiting 1 second"), std::string::npos)
            << Utf8(command) << ": " << run.err;
        // The bound is a little under a second because GetTickCount moves in steps of some
        // milliseconds.
        EXPECT_GE(elapsed, 900u) << Utf8(command) << " waited";
        EXPECT_NE(run.err.find("for the write lock, which another program holds\n"), std::string::npos)
            << "the holder is no favo, so it cannot be named: " << run.err;
        EXPECT_EQ(Everything(), before) << Utf8(command);
    }
    ASSERT_NE(UnLockFavoData(), 0);
}

TEST_F(FavoEdit, CountAndAddSpeakJson)
{
    AddDirect(FAVO_LIST_OTHER, kThree);
    // The output is compared as text, not parsed, so the order of the keys and the single closing
    // line end are checked as well.
    EXPECT_EQ(RunFavo(L"count other --json").out, "{\"list\":\"other\",\"count\":3}\n");
    EXPECT_EQ(RunFavo(L"count main --json").out, "{\"list\":\"main\",\"count\":0}\n");
    FavoRun added = RunFavo(L"add 2 --name D --json");
    EXPECT_EQ(added.code, 0u) << added.err;
    // List 2 is other, which held three entries, so the new one is number 4.
    EXPECT_EQ(added.out, "{\"list\":\"other\",\"number\":4}\n");
}

}  // namespace
