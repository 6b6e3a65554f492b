// favo.exe end to end under Wine: each case runs favo in child processes and looks at
// its exit code, its output and, with the test's own registry calls, the lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "favo_lists.h"

namespace {
// A case fills a list through AddDirect or raw registry calls, runs favo commands against it, then
// reads the result back through ListJson, more favo runs or the registry. Refusal cases take a
// snapshot with Everything() first and compare it afterwards, so a half-done write shows even when
// the exit code is right. The two lists and the write lock are shared by this test process and its
// favo children, so the lock cases depend on the order of locking, running and unlocking. FavoRun
// holds what a finished child gave, while a RunningFavo stays alive beside the test until Finish()
// collects its result.
class Favo : public FavoTest {};

// Checks the same two entries in three forms: raw registry values, JSON and the printed table. The
// stages build on each other, since the second add must be given number 2 and the later listings
// expect both entries. The second add names the list as 1, which must mean the same list as main.
TEST_F(Favo, AddAndListRoundTripNonAsciiTexts)
{
    // The quotes keep "Café Müller" together as one argument despite its space. The empty pair
    // after --tag passes an empty argument, which must be stored as an empty text and not be taken
    // for an option left out.
    FavoRun first = RunFavo(L"add main --name \"Café Müller\" --cabi-path \"C:\\Größe\" --url "
                            L"\"https://example.org/straße?q=½\" --tag \"\"");
    EXPECT_EQ(first.code, 0u) << first.err;
    EXPECT_EQ(first.out, "1\n");
    EXPECT_EQ(first.err, "") << "every character fits code page 1252: no warning";
    FavoRun second = RunFavo(L"add 1 --name Zoë --path \"D:\\naïve\"");
    EXPECT_EQ(second.out, "2\n");

    // The library got the texts as BSTRs: stored in the thread's ANSI code page (1252).
    std::string entry1 = std::string(kMainListPath) + "\\1";
    // In code page 1252 é and ü are the single bytes E9 and FC, where UTF-8 would use two bytes
    // for each. Each hex escape ends where it should because a space or an l follows; a following
    // digit or a letter from a to f would be read as part of the escape.
    EXPECT_EQ(RawGetValue(entry1, "Name"), SzValue("Caf\xe9 M\xfcller"));
    EXPECT_EQ(RawGetValue(entry1, "TAG"), SzValue(""));
    EXPECT_FALSE(RawGetValue(entry1, "Path")) << "an option left out is no text";

    EXPECT_EQ(ListJson(L"main"),
              json::array({Entry(1, "Café Müller", "C:\\Größe", nullptr, "https://example.org/straße?q=½", ""),
                           Entry(2, "Zoë", nullptr, "D:\\naïve")}));
    FavoRun table = RunFavo(L"list main");
    EXPECT_EQ(table.code, 0u);
    // Columns are padded by characters, not by UTF-8 bytes: "Café Müller" is 11 characters but 13
    // bytes, and the Name column is 11 wide plus two spaces. A missing text leaves its cell blank
    // while an empty one prints as a pair of quotes, and a row ends after its last text without
    // trailing spaces.
    EXPECT_EQ(table.out,
              "#  Name         CabiPath  Path      URL                             TAG\n"
              "1  Café Müller  C:\\Größe            https://example.org/straße?q=½  \"\"\n"
              "2  Zoë                    D:\\naïve\n");
    EXPECT_EQ(RunFavo(L"count main").out, "2\n");
    EXPECT_EQ(RunFavo(L"count other").out, "0\n");
    EXPECT_EQ(RunFavo(L"list other").out, "List other holds no entries.\n");
}

TEST_F(Favo, WarnsBeforeAddingWhichCharactersWillChange)
{
    FavoRun run = RunFavo(L"add main --name \"Αθήνα Café\" --url \"https://例え.jp\"");
    EXPECT_EQ(run.code, 0u) << "the entry is added all the same";
    // Each changed character named once, grouped by what it becomes; α has a best fit, as
    // the library converts. The texts themselves are not repeated.
    EXPECT_EQ(run.err,
              "favo: warning: the new entry, Name: \"Α\", \"θ\", \"ή\", \"ν\" become \"?\"; \"α\" becomes \"a\" "
              "(stored in code page 1252)\n"
              "favo: warning: the new entry, URL: \"例\", \"え\" become \"?\" (stored in code page 1252)\n");
    EXPECT_EQ(ListJson(L"main"), json::array({Entry(1, "????a Café", nullptr, nullptr, "https://??.jp")}))
        << "the warning told what reading gives";
}

// Runs each document through both ways of importing, a named file and standard input, and expects
// the same refusal with the source named in front. The entry added first gives --replace something
// to lose, so clearing the list before checking the input would show in the snapshot.
TEST_F(Favo, RefusesATextHoldingANulCharacter)
{
    // The library keeps a text only up to its first NUL: what follows would be lost without a word.
    AddDirect(FAVO_LIST_MAIN, {{L"A"}});
    std::string before = Everything();
    const struct {
        const char* what;
        const char* document;
        const char* says;
    } cases[] = {
        {"in a name", R"([{"name": "before\u0000after"}])", "entry 1: \"name\" holds a NUL character"},
        {"at the start", R"([{"name": "\u0000"}])", "entry 1: \"name\" holds a NUL character"},
        {"in a later entry's URL", R"([{"name": "a"}, {"name": "b", "url": "https://x\u0000"}])",
         "entry 2: \"url\" holds a NUL character"},
    };
    std::wstring file = TestFilePath(L"nul-char.json");
    for (const auto& c : cases) {
        WriteTestFile(file, c.document);
        for (const wchar_t* flags : {L"", L" --replace"}) {
            FavoRun run = RunFavo(L"import main \"" + file + L"\"" + flags);
            EXPECT_EQ(run.code, static_cast<DWORD>(kExitUsage)) << c.what << Utf8(flags) << ": " << run.err;
            EXPECT_NE(run.err.find("nul-char.json: " + std::string(c.says)), std::string::npos) << run.err;
            EXPECT_NE(run.err.find("nothing was changed"), std::string::npos) << run.err;
            // "after" is the part of the first case's name that stands behind the NUL, so finding
            // it would mean the message had quoted the text.
            EXPECT_EQ(run.err.find("after"), std::string::npos) << "the text is not repeated: " << run.err;
            EXPECT_EQ(Everything(), before) << c.what << Utf8(flags);
        }
        FavoRun piped = RunFavoWithInput(L"import main -", c.document);
        EXPECT_EQ(piped.code, static_cast<DWORD>(kExitUsage)) << c.what << ": " << piped.err;
        EXPECT_NE(piped.err.find("standard input: " + std::string(c.says)), std::string::npos) << piped.err;
        EXPECT_EQ(Everything(), before) << c.what;
    }
}

// Removes the first, a middle and the last entry in turn, each time from a fresh copy of the same
// five. The entries mix missing and empty texts, so a rewrite that turned one into the other would
// fail the comparison.
TEST_F(Favo, RemoveKeepsTheOthersInOrderNumberedWithoutGaps)
{
    const std::vector<Texts> five = {{L"A", L"ca", nullptr, L"ua"}, {L"B", L"", L"pb"}, {L"C"},
                                     {L"D", nullptr, nullptr, nullptr, L"td"}, {L"Ё", L"ce"}};
    // The number 0 is only a placeholder, because the final number depends on which entry was
    // removed and is filled in below.
    const json asJson[] = {Entry(0, "A", "ca", nullptr, "ua"), Entry(0, "B", "", "pb"), Entry(0, "C"),
                           Entry(0, "D", nullptr, nullptr, nullptr, "td"), Entry(0, "?", "ce")};
    // Ё is outside code page 1252, so the list already holds "?": rewriting keeps it so.
    for (int removed : {1, 3, 5}) {
        ResetFavoState();
        AddDirect(FAVO_LIST_MAIN, five);
        FavoRun run = RunFavo(L"remove main " + std::to_wstring(removed));
        EXPECT_EQ(run.code, 0u) << run.err;
        json expected = json::array();
        for (int i = 1; i <= 5; ++i) {
            if (i == removed) continue;
            json entry = asJson[i - 1];
            // The size is read before the push, so it counts the entries already kept. With entry
            // 3 removed, old entries 1, 2, 4 and 5 get the numbers 1, 2, 3 and 4.
            entry["number"] = expected.size() + 1;
            expected.push_back(entry);
        }
        EXPECT_EQ(ListJson(L"main"), expected) << "removed " << removed;
        // The listing alone could hide a leftover key, so the registry is looked at directly: four
        // subkeys must remain, and "5" must not be among them whichever entry was removed.
        EXPECT_EQ(RawSubKeyNames(kMainListPath).size(), 4u) << "removed " << removed;
        EXPECT_FALSE(RawKeyExists(std::string(kMainListPath) + "\\5"));
        std::wstring backup = RestoreFileIn(run.out);
        EXPECT_NE(GetFileAttributesW(backup.c_str()), INVALID_FILE_ATTRIBUTES) << "the backup stays:\n" << run.out;
    }
}

TEST_F(Favo, RemoveOfNoSuchEntryChangesNothing)
{
    AddDirect(FAVO_LIST_MAIN, {{L"A"}, {L"B"}});
    std::string before = Everything();
    // 0 and 3 lie just outside the valid range of 1 to 2; the others are negative, no number at
    // all, or not whole. All of them must end as usage errors before anything is written.
    for (const wchar_t* number : {L"0", L"3", L"-1", L"x", L"1.5"}) {
        FavoRun run = RunFavo(std::wstring(L"remove main ") + number);
        EXPECT_EQ(run.code, static_cast<DWORD>(kExitUsage)) << Utf8(number);
        EXPECT_FALSE(run.err.empty());
        EXPECT_EQ(Everything(), before) << Utf8(number);
    }
    EXPECT_EQ(RunFavo(L"remove other 1").code, static_cast<DWORD>(kExitUsage)) << "the other list is empty";
}

// Exports main once and imports that file into the other list three times, under different
// starting conditions. Main is never written after its setup, so it serves as the expected result
// in each round.
TEST_F(Favo, ExportThenImportIntoTheOtherListGivesEqualLists)
{
    AddDirect(FAVO_LIST_MAIN, {{L"Café", L"C:\\x", L"", L"https://é.example", L"tag"}, {L"Zoë"}, {L""}});
    std::wstring file = TestFilePath(L"export.json");
    DeleteFileW(file.c_str());  // export does not overwrite without --force
    FavoRun exported = RunFavo(L"export main \"" + file + L"\"");
    EXPECT_EQ(exported.code, 0u) << exported.err;
    EXPECT_EQ(RunFavo(L"export main").out, ReadTestFile(file)) << "standard output gets the same JSON";

    struct Case {
        const char* what;
        std::vector<Texts> otherBefore;
        const wchar_t* flags;
        size_t keptBefore;  // entries of the other list that stay in front
    };
    const Case cases[] = {
        {"into an empty list", {}, L"", 0},
        {"with --replace", {{L"old"}, {L"older"}}, L" --replace", 0},
        {"appended after what is there", {{L"old"}}, L"", 1},
    };
    for (const Case& c : cases) {
        // Only the other list is deleted between rounds; a full reset would take away main, which
        // the comparison below needs.
        RawDeleteTree(kOtherListPath);
        if (!c.otherBefore.empty()) AddDirect(FAVO_LIST_OTHER, c.otherBefore);
        FavoRun imported = RunFavo(L"import other \"" + file + L"\"" + c.flags);
        EXPECT_EQ(imported.code, 0u) << c.what << ": " << imported.err;
        json main = ListJson(L"main"), other = ListJson(L"other");
        // This has to stop the test on a mismatch, because the iterator arithmetic below would run
        // past the end if the other list held fewer than keptBefore entries.
        ASSERT_EQ(other.size(), main.size() + c.keptBefore) << c.what;
        json tail(other.begin() + static_cast<long>(c.keptBefore), other.end());
        // Shifts the numbers back so that they can be compared with main. In the appending case
        // one old entry stays in front, so the imported entries are numbered 2, 3 and 4 and become
        // 1, 2 and 3.
        for (json& entry : tail) entry["number"] = entry["number"].get<int>() - static_cast<int>(c.keptBefore);
        EXPECT_EQ(tail, main) << c.what;
    }
}

TEST_F(Favo, ImportTakesFilesAsEditorsWriteThem)
{
    // A byte order mark and CRLF line ends (Notepad), numbers that are ignored (entries are
    // appended in file order), explicit nulls and keys left out alike.
    std::string file = "\xEF\xBB\xBF[\r\n"
                       "  {\"number\": 9, \"name\": \"Niño\", \"url\": null},\r\n"
                       "  {\"number\": 1, \"name\": \"\", \"tag\": \"t\"}\r\n"
                       "]\r\n";
    std::wstring path = TestFilePath(L"edited.json");
    WriteTestFile(path, file);
    FavoRun run = RunFavo(L"import other \"" + path + L"\"");
    EXPECT_EQ(run.code, 0u) << run.err;
    // The numbers 9 and 1 in the file must not reorder or renumber anything: Niño comes first in
    // the file and so becomes entry 1. The explicit null for url reads back just like the texts
    // that were never given.
    EXPECT_EQ(ListJson(L"other"), json::array({Entry(1, "Niño"), Entry(2, "", nullptr, nullptr, nullptr, "t")}));
}

TEST_F(Favo, HeldLockGivesItsOwnExitCodeAndChangesNothing)
{
    AddDirect(FAVO_LIST_MAIN, {{L"A"}, {L"B"}});
    std::wstring file = TestFilePath(L"one.json");
    WriteTestFile(file, R"([{"name": "new"}])");
    std::string before = Everything();
    // Taken in this process, so the favo children meet a lock that belongs to someone else. The
    // test must stop if this fails, since clear and the replacing import would otherwise really
    // change the list.
    ASSERT_EQ(LockFavoData(), 1) << "this test program is the other program";
    for (const std::wstring& command : std::vector<std::wstring>{L"add main --name x", L"clear main", L"remove main 1",
                                 L"import main \"" + file + L"\" --replace", L"lock", L"lock --hold"}) {
        FavoRun run = RunFavo(command);
        EXPECT_EQ(run.code, static_cast<DWORD>(kExitLockHeld)) << Utf8(command);
        EXPECT_NE(run.err.find("held by another program"), std::string::npos) << Utf8(command) << ": " << run.err;
        EXPECT_EQ(Everything(), before) << Utf8(command);
    }
    FavoRun reading = RunFavo(L"count main");
    EXPECT_EQ(reading.out, "2\n") << "reading needs no lock";
    // The lock has to be released before the next run, which expects to find it free.
    ASSERT_NE(UnLockFavoData(), 0);
    FavoRun free = RunFavo(L"lock");
    EXPECT_EQ(free.code, 0u);
    EXPECT_NE(free.out.find("free"), std::string::npos);
    EXPECT_EQ(LockFavoData(), 1) << "favo lock gave the lock back";
}

// Here the roles are turned round: a favo child holds the lock while this process and further
// children try to get in. The import's entries must already be readable during the hold, and the
// lock must be free again once the holder has finished.
TEST_F(Favo, HoldingFavoKeepsOtherProgramsOutUntilItsInputEnds)
{
    std::wstring file = TestFilePath(L"three.json");
    WriteTestFile(file, R"([{"name": "one"}, {"name": "two", "url": "u"}, {"name": "три"}])");
    RunningFavo holder(L"import main \"" + file + L"\" --hold");
    // The child runs alongside the test, so its message is the sign that it has the lock. Without
    // this wait, the LockFavoData call below could come first and take the lock itself.
    ASSERT_TRUE(holder.WaitForErr("holding the write lock"));
    EXPECT_EQ(LockFavoData(), 0);
    FavoRun refused = RunFavo(L"add main --name late");
    EXPECT_EQ(refused.code, static_cast<DWORD>(kExitLockHeld)) << refused.err;
    EXPECT_EQ(RunFavo(L"count main").out, "3\n") << "readers see the entries while the lock is held";
    FavoRun held = holder.Finish();
    EXPECT_EQ(held.code, 0u) << held.err;
    EXPECT_NE(held.err.find("entry 3 of the file, Name: \"т\", \"р\", \"и\" become \"?\""), std::string::npos)
        << held.err;
    // Number 4 shows two things at once: the holder gave the lock back, and the refused add left
    // no entry behind the three imported ones.
    EXPECT_EQ(RunFavo(L"add main --name late").out, "4\n");
}

TEST_F(Favo, BadArgumentsAreRefusedAndChangeNothing)
{
    AddDirect(FAVO_LIST_MAIN, {{L"A"}});
    std::string before = Everything();
    // The rows cover a missing or unknown command, a missing, unknown or surplus argument, an
    // unknown option and an option without its value. A file that does not exist counts as a usage
    // error too. "third" and 0 name no list, as the lists go by main and other or by 1 and 2.
    const wchar_t* commands[] = {
        L"",  L"bogus", L"count", L"count third", L"count 0", L"list main extra", L"list main --csv",
        L"add main", L"add main --name", L"add main --name x --colour y", L"add main --name x extra",
        L"remove main", L"import main", L"import main C:\\no\\such\\file.json", L"clear", L"lock now",
    };
    for (const wchar_t* command : commands) {
        FavoRun run = RunFavo(command);
        EXPECT_EQ(run.code, static_cast<DWORD>(kExitUsage)) << Utf8(command);
        EXPECT_FALSE(run.err.empty()) << Utf8(command);
        // Complaints go to standard error alone, so a caller that reads standard output gets
        // nothing it could take for a result.
        EXPECT_EQ(run.out, "") << Utf8(command);
        EXPECT_EQ(Everything(), before) << Utf8(command);
    }
}

TEST_F(Favo, MalformedJsonIsRefusedBeforeAnythingIsWritten)
{
    AddDirect(FAVO_LIST_MAIN, {{L"A"}});
    std::string before = Everything();
    struct Case {
        const char* what;
        std::string content;
        const char* message;
    };
    // For the UTF-8 case, eleven bytes stand before the lone E9, so counting from 1 it is byte 12.
    // Two cases put the fault in the second entry, to show that a valid first entry is not written
    // before the rest is checked. The "URL" case shows that keys are case sensitive, as "url" is
    // accepted elsewhere.
    const Case cases[] = {
        {"empty file", "", "bad.json is empty"},
        {"not JSON", "name=x", "not valid JSON"},
        {"cut short", R"([{"name": "a"})", "not valid JSON"},
        {"not UTF-8", "[{\"name\": \"\xe9\"}]", "bad.json is not UTF-8 text (byte 12)"},
        {"an object, not an array", R"({"name": "a"})", "expected a JSON array"},
        {"an element that is no object", R"([{"name": "a"}, 5])", "entry 2 is not an object"},
        {"second entry without name", R"([{"name": "a"}, {"url": "u"}])", "entry 2 has no \"name\""},
        {"name null", R"([{"name": null}])", "entry 1 has no \"name\""},
        {"name a number", R"([{"name": 5}])", "\"name\" must be a text"},
        {"unknown key", R"([{"name": "a", "URL": "u"}])", "unknown key \"URL\""},
    };
    std::wstring file = TestFilePath(L"bad.json");
    for (const Case& c : cases) {
        WriteTestFile(file, c.content);
        // With --replace the old entries would have to go first, so this run shows that the whole
        // file is checked before the list is cleared.
        for (const wchar_t* flags : {L"", L" --replace"}) {
            FavoRun run = RunFavo(L"import main \"" + file + L"\"" + flags);
            EXPECT_EQ(run.code, static_cast<DWORD>(kExitUsage)) << c.what;
            EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
            EXPECT_NE(run.err.find("bad.json"), std::string::npos) << "names the file: " << run.err;
            EXPECT_EQ(Everything(), before) << c.what << Utf8(flags);
        }
    }
}

TEST_F(Favo, FullListRefusesWithItsOwnExitCode)
{
    std::vector<Texts> entries(FAVO_MAX_ENTRIES, Texts{L"n"});
    AddDirect(FAVO_LIST_MAIN, entries);
    std::wstring file = TestFilePath(L"one.json");
    WriteTestFile(file, R"([{"name": "new"}])");
    std::string before = Everything();
    // Either command would add one entry to a list that already holds the maximum of 99, and the
    // message must name that limit.
    for (const std::wstring& command : std::vector<std::wstring>{L"add main --name x", L"import main \"" + file + L"\""}) {
        FavoRun run = RunFavo(command);
        EXPECT_EQ(run.code, static_cast<DWORD>(kExitListFull)) << Utf8(command);
        EXPECT_NE(run.err.find("99"), std::string::npos) << run.err;
        EXPECT_EQ(Everything(), before) << Utf8(command);
    }
    EXPECT_EQ(RunFavo(L"import main \"" + file + L"\" --replace").code, 0u) << "replacing makes room";
    EXPECT_EQ(RunFavo(L"count main").out, "1\n");
}

TEST_F(Favo, ClearSucceedsWhenTheListEndsEmpty)
{
    EXPECT_EQ(RunFavo(L"clear main").code, 0u) << "an empty list";
    AddDirect(FAVO_LIST_MAIN, {{L"A"}, {L"B"}});
    EXPECT_EQ(RunFavo(L"clear main").code, 0u);
    EXPECT_EQ(RunFavo(L"count main").out, "0\n");

    AddDirect(FAVO_LIST_OTHER, {{L"A"}});
    RawCreateKey(std::string(kOtherListPath) + "\\x");  // a key the library did not create
    // Taken after the foreign key was made, so the comparison below covers both that key and entry
    // A: the refused clear must not delete the entries it could have deleted.
    std::string before = Everything();
    FavoRun run = RunFavo(L"clear other");
    EXPECT_EQ(run.code, static_cast<DWORD>(kExitUsage)) << "clearing could not delete it";
    EXPECT_NE(run.err.find("the key \"x\" is not named by an entry number"), std::string::npos) << run.err;
    EXPECT_EQ(Everything(), before);
}

// Deleting key 2 leaves keys 1 and 3, so the count is 2 and listing asks for entries 1 and 2.
// Reading commands differ here: list warns, prints what it can read and still succeeds, while
// export fails rather than pass off a partial list as complete.
TEST_F(Favo, ListingWithAGapWarnsAndExportFails)
{
    AddDirect(FAVO_LIST_MAIN, {{L"A"}, {L"B"}, {L"C"}});
    RawDeleteTree(std::string(kMainListPath) + "\\2");
    FavoRun list = RunFavo(L"list main --json");
    EXPECT_EQ(list.code, 0u);
    EXPECT_NE(list.err.find("entry 2 of list main cannot be read"), std::string::npos) << list.err;
    // The last argument turns exceptions off, so output that is no JSON gives a discarded value
    // and fails this comparison instead of throwing.
    EXPECT_EQ(json::parse(list.out, nullptr, false), json::array({Entry(1, "A")})) << "count is 2: entries 1 and 2";
    FavoRun exported = RunFavo(L"export main");
    EXPECT_EQ(exported.code, static_cast<DWORD>(kExitFailed));
    EXPECT_NE(exported.err.find("run 'favo check main'"), std::string::npos) << exported.err;
    std::string before = Everything();
    EXPECT_EQ(RunFavo(L"remove main 1").code, static_cast<DWORD>(kExitUsage)) << "would lose entry 3";
    EXPECT_EQ(Everything(), before);
}

TEST_F(Favo, EverySubcommandHasHelp)
{
    // favo --help lists every command, and each command's help gives its exit codes.
    FavoRun top = RunFavo(L"--help");
    EXPECT_EQ(top.code, 0u);
    EXPECT_NE(top.out.find("another program holds the write lock"), std::string::npos) << "exit codes are explained";
    EXPECT_NE(top.out.find("for a command's options and the exit codes it gives"), std::string::npos) << top.out;
    for (const char* command : {"count", "list", "export", "show", "add", "set", "move", "remove", "clear",
                                "import", "copy", "lock", "check", "repair"}) {
        // The line break and two spaces in front and the space behind tie the match to the start
        // of a line in the command list; a mere mention such as "list" inside a sentence does not
        // count.
        EXPECT_NE(top.out.find(std::string("\n  ") + command + " "), std::string::npos) << command;
        FavoRun run = RunFavo(Wide(command) + L" --help");
        EXPECT_EQ(run.code, 0u) << command;
        EXPECT_NE(run.out.find(std::string("Usage: favo ") + command), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("Exit codes: 0 "), std::string::npos) << run.out;
    }
}

}  // namespace
