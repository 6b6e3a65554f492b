// favo's commands that delete entries, stopped at every change and refused on lists they
// could not write back: a stopped command is seen by check and undone by repair, the list
// afterwards being the old one or the new one down to the byte, and the backup each one
// names gives the old list back exactly.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "favo_lists.h"
#include "favo_tree.h"

namespace {

constexpr DWORD kExitProblemsFound = 5, kExitStopped = 86;
constexpr wchar_t kCommandMark[] = L"favo: unfinished";

std::string EntryKey(const std::string& number)
{
    return std::string(kMainListPath) + "\\" + number;
}

class FavoStopped : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetFavoState();
        DeleteKeptBackups();
    }
    void TearDown() override
    {
        SetEnvironmentVariableA("FAVO_STOP_AFTER_CHANGES", nullptr);
        SetEnvironmentVariableA("FAVO_FAIL_AT_CHANGE", nullptr);
        ResetFavoState();
        DeleteKeptBackups();
    }
};

// Main holds three entries, other two; the file two more, one with a long URL.
void MakeLists()
{
    AddDirect(FAVO_LIST_MAIN, {{L"A", L"ca", nullptr, L"https://a.example/"}, {L"B", L"", L"C:\\b"},
                               {L"C", nullptr, nullptr, nullptr, L"tc"}});
    AddDirect(FAVO_LIST_OTHER, {{L"X", nullptr, L"C:\\x"}, {L"Y"}});
}

std::wstring ImportFile()
{
    std::wstring file = TestFilePath(L"two.json");
    WriteTestFile(file, json::array({{{"name", "new 1"}, {"url", std::string(20000, 'u')}},
                                     {{"name", "new 2"}, {"tag", ""}}})
                            .dump());
    return file;
}

// A backup of main as repair saves it before it renumbers, of a list no other command takes.
std::wstring DamagedBackupOfMain()
{
    RawSetValue(EntryKey("2"), "Name", REG_SZ, std::string("P\0", 2));  // beyond the count of 1
    RawSetValue(EntryKey("2"), "Extra", REG_DWORD, std::string("\x07\0\0\0", 4));
    RawCreateKey(EntryKey("2") + "\\child");
    FavoRun repaired = RunFavo(L"repair main");
    EXPECT_EQ(repaired.code, 0u) << repaired.err;
    std::wstring backup = RestoreFileIn(repaired.out);
    EXPECT_NE(backup, L"") << repaired.out;
    // Kept beside the test's files: the many edits that follow prune the backup folder, which
    // keeps only the newest backups of each list.
    std::wstring kept = TestFilePath(L"damaged-main-backup.json");
    EXPECT_TRUE(CopyFileW(backup.c_str(), kept.c_str(), FALSE)) << Utf8(backup);
    return kept;
}

struct Command {
    std::wstring line;
    std::function<void()> make;  // the lists as the command finds them
};

std::vector<Command> Commands(const std::wstring& file, const std::wstring& otherMain)
{
    return {
        {L"set main 2 --url https://b.example/ --unset path", MakeLists},
        {L"move main 1 3", MakeLists},
        {L"remove main 2", MakeLists},
        {L"clear main", MakeLists},
        {L"import main \"" + file + L"\" --replace", MakeLists},
        {L"copy other main --replace", MakeLists},
        {L"copy other main --replace", [] { AddDirect(FAVO_LIST_OTHER, {{L"X"}}); }},  // into an empty list
        {L"repair main --restore \"" + otherMain + L"\"", MakeLists},
    };
}

// The commands, with a backup of another main for the restore to put back.
struct CommandTable {
    std::wstring file = ImportFile();
    std::wstring otherMain = DamagedBackupOfMain();
    std::vector<Command> commands = Commands(file, otherMain);
};

// The lists made as the command finds them; returns main.
Tree MakeItsLists(const Command& command)
{
    ResetFavoState();
    command.make();
    return MainList();
}

// The command run on the lists it finds, with the test variable set to n (0: none).
FavoRun RunOnItsLists(const Command& command, const char* variable = nullptr, int n = 0)
{
    MakeItsLists(command);
    if (variable) SetEnvironmentVariableA(variable, std::to_string(n).c_str());
    FavoRun run = RunFavo(command.line);
    if (variable) SetEnvironmentVariableA(variable, nullptr);
    return run;
}

// What check --json says of the stopped command: its message, or "" when it finds none.
std::string StoppedFinding(const FavoRun& check)
{
    json report = json::parse(check.out, nullptr, false);
    if (!report.is_object()) return "";
    for (const json& finding : report["findings"])
        if (finding["kind"] == "stopped-command") return finding["message"].get<std::string>();
    return "";
}

TEST_F(FavoStopped, EachCommandStoppedAtAnyChangeIsSeenAndUndoneWholeByRepair)
{
    CommandTable table;
    ASSERT_NE(table.otherMain, L"");
    for (const Command& command : table.commands) {
        const std::string line = Utf8(command.line);
        const Tree before = MakeItsLists(command);
        FavoRun whole = RunOnItsLists(command);
        ASSERT_EQ(whole.code, 0u) << line << ": " << whole.err;
        const Tree after = MainList();
        ASSERT_FALSE(after == before) << line;

        int marked = 0;
        for (int stopAfter = 1;; ++stopAfter) {
            FavoRun stopped = RunOnItsLists(command, "FAVO_STOP_AFTER_CHANGES", stopAfter);
            if (stopped.code == 0) break;
            ASSERT_EQ(stopped.code, kExitStopped) << line << ", stop " << stopAfter << ": " << stopped.err;
            ASSERT_LT(stopAfter, 100) << line << " never ends";
            const std::string where = line + ", stopped after change " + std::to_string(stopAfter);

            Tree now = MainList();
            if (!now.values.count(kCommandMark)) {
                // Before its mark, or after it took it away: no change, or all of it.
                EXPECT_TRUE(now == before || now == after) << where << "\n" << TreeText(now);
                continue;
            }
            ++marked;
            // The backup was named before the first change, and the mark names it too.
            std::wstring backup = RestoreFileIn(stopped.out);
            ASSERT_NE(backup, L"") << where << ": the backup was not named\n" << stopped.out;
            EXPECT_NE(GetFileAttributesW(backup.c_str()), INVALID_FILE_ATTRIBUTES) << where << ": " << Utf8(backup);
            FavoRun check = RunFavo(L"check main --json");
            EXPECT_EQ(check.code, kExitProblemsFound) << where << ": " << check.out;
            std::string finding = StoppedFinding(check);
            EXPECT_NE(finding.find(Utf8(backup)), std::string::npos) << where << ": " << finding;
            EXPECT_NE(finding.find("favo " + line.substr(0, line.find(' '))), std::string::npos)
                << where << ": names the command: " << finding;
            FavoRun text = RunFavo(L"check main");
            EXPECT_NE(text.err.find("favo repair main"), std::string::npos) << where << ": " << text.err;

            // Every other stop is undone by repair, the rest by the printed restore command.
            if (stopAfter % 2) {
                FavoRun repaired = RunFavo(L"repair main");
                EXPECT_EQ(repaired.code, 0u) << where << ": " << repaired.out << repaired.err;
                Tree repairedList = MainList();
                EXPECT_TRUE(repairedList == before || repairedList == after)
                    << where << ", then repaired:\n" << repaired.out << TreeText(repairedList);
            } else {
                FavoRun restored = RunFavo(L"repair main --restore \"" + backup + L"\"");
                EXPECT_EQ(restored.code, 0u) << where << ": " << restored.err;
                EXPECT_EQ(MainList(), before) << where << ", then restored";
            }
            EXPECT_EQ(StoppedFinding(RunFavo(L"check main --json")), "") << where << ": the mark is gone";
        }
        EXPECT_GE(marked, 3) << line << ": its mark, a deletion and an add were places to stop";
    }
}

TEST_F(FavoStopped, KilledAtAnyMomentTheListIsTheOldOrTheNewOnceRepaired)
{
    // Long texts, so that the library's own calls take long enough to be killed inside them.
    const std::wstring url = L"https://example.org/" + std::wstring(60000, L'u');
    std::vector<std::wstring> names;
    for (int i = 1; i <= 30; ++i) names.push_back(L"entry " + std::to_wstring(i));
    std::vector<Texts> entries;
    for (const std::wstring& name : names) entries.push_back({name.c_str(), nullptr, nullptr, url.c_str(), L"t"});
    json file = json::array();
    for (int i = 0; i < 30; ++i) file.push_back({{"name", "new " + std::to_string(i)}, {"url", Utf8(url)}});
    std::wstring path = TestFilePath(L"thirty.json");
    WriteTestFile(path, file.dump());
    auto make = [&] {
        ResetFavoState();
        AddDirect(FAVO_LIST_MAIN, entries);
        return MainList();
    };
    for (const std::wstring& command : {std::wstring(L"remove main 1"), L"import main \"" + path + L"\" --replace"}) {
        const Tree before = make();
        ASSERT_EQ(RunFavo(command).code, 0u) << Utf8(command);
        const Tree after = MainList();
        // Killed later and later after it named its backup, which it does just before its
        // first change, until a kill comes after the end. Where the kills land depends on how
        // the machine schedules the two processes: on a busy one a whole sweep can miss the
        // moments while favo is under way, so the sweep is made again until a kill met one.
        int marked = 0;
        for (int sweep = 1; marked == 0 && sweep <= 30; ++sweep) {
            for (DWORD delay = 0; delay < 5000; delay += 1 + delay / 2) {
                make();
                RunningFavo favo(command);
                ASSERT_TRUE(favo.WaitForOut("To put it back exactly")) << Utf8(command);
                Sleep(delay);
                FavoRun killed = favo.Kill();
                const std::string where = Utf8(command) + ", killed " + std::to_string(delay) +
                                          " ms after its backup (sweep " + std::to_string(sweep) + ")";
                if (killed.code != RunningFavo::kKilledExitCode) break;  // it had finished
                if (MainList().values.count(kCommandMark)) {
                    ++marked;
                    EXPECT_EQ(RunFavo(L"check main").code, kExitProblemsFound) << where;
                    FavoRun repaired = RunFavo(L"repair main");
                    EXPECT_EQ(repaired.code, 0u) << where << ": " << repaired.out << repaired.err;
                }
                Tree now = MainList();
                EXPECT_TRUE(now == before || now == after) << where;
            }
        }
        EXPECT_GT(marked, 0) << Utf8(command) << ": some kill came while it was under way";
    }
}

TEST_F(FavoStopped, EachCommandRefusedAtAnyChangePutsTheListBackItself)
{
    CommandTable table;
    ASSERT_NE(table.otherMain, L"");
    for (const Command& command : table.commands) {
        const std::string line = Utf8(command.line);
        const Tree before = MakeItsLists(command);
        int refused = 0;
        for (int failAt = 1;; ++failAt) {
            FavoRun run = RunOnItsLists(command, "FAVO_FAIL_AT_CHANGE", failAt);
            if (run.code == 0) break;
            ASSERT_LT(++refused, 100) << line << " never ends";
            const std::string where = line + ", change " + std::to_string(failAt) + " refused";
            EXPECT_EQ(run.code, static_cast<DWORD>(kExitFailed)) << where << ": " << run.err;
            EXPECT_TRUE(run.err.find("was put back as it was") != std::string::npos ||
                        run.err.find("nothing was changed") != std::string::npos)
                << where << ": " << run.err;
            EXPECT_EQ(MainList(), before) << where << "\n" << run.err;
        }
        EXPECT_GE(refused, 3) << line;
    }
}

TEST_F(FavoStopped, EachCommandNamesABackupThatRestoresTheListExactly)
{
    std::wstring file = ImportFile();
    for (const Command& command : Commands(file, L"")) {
        if (command.line.rfind(L"repair", 0) == 0) continue;
        ResetFavoState();
        command.make();
        RawSetValue(EntryKey("1"), "Name", REG_SZ, std::string("\xc6\xb8\0", 3));  // what a 1251 writer stores
        const std::string before = Everything();
        FavoRun run = RunFavo(command.line);
        ASSERT_EQ(run.code, 0u) << Utf8(command.line) << ": " << run.err;
        std::string restore = "favo repair main --restore \"";
        size_t at = run.out.find(restore);
        ASSERT_NE(at, std::string::npos) << Utf8(command.line) << ": " << run.out;
        // The printed command, as given.
        std::string printed = run.out.substr(at + 5, run.out.find('\n', at) - at - 5);
        FavoRun restored = RunFavo(Wide(printed));
        EXPECT_EQ(restored.code, 0u) << printed << ": " << restored.err;
        EXPECT_EQ(Everything(), before) << Utf8(command.line);
    }
}

struct Damage {
    const char* what;
    std::function<void()> make;
    const char* named;  // what the refusal names
    // A damage of one entry (its key; "" for a value of the list key) and the value it concerns:
    // the other entries stay editable, and a rewrite carries it over as stored. The others keep
    // every edit but repair out.
    const char* entry = nullptr;
    const char* value = nullptr;
};

const std::vector<Damage>& Damages()
{
    static const std::vector<Damage> damages = {
        {"REG_MULTI_SZ", [] { RawSetValue(EntryKey("2"), "URL", REG_MULTI_SZ, std::string("a\0b\0\0", 5)); },
         "REG_MULTI_SZ", "2", "URL"},
        {"REG_DWORD", [] { RawSetValue(EntryKey("1"), "TAG", REG_DWORD, std::string("\x07\0\0\0", 4)); }, "REG_DWORD",
         "1", "TAG"},
        {"REG_EXPAND_SZ", [] { RawSetValue(EntryKey("3"), "Path", REG_EXPAND_SZ, std::string("%TEMP%\0", 7)); },
         "REG_EXPAND_SZ", "3", "Path"},
        {"REG_BINARY", [] { RawSetValue(EntryKey("2"), "CabiPath", REG_BINARY, std::string("\x01\xff", 2)); },
         "REG_BINARY", "2", "CabiPath"},
        {"a value beside the five", [] { RawSetValue(EntryKey("1"), "Extra", REG_SZ, std::string("x\0", 2)); },
         "\"Extra\"", "1", "Extra"},
        {"a value on the list key", [] { RawSetValue(kMainListPath, "Count", REG_SZ, std::string("3\0", 2)); },
         "\"Count\"", "", "Count"},
        {"a text going on after its NUL", [] { RawSetValue(EntryKey("3"), "URL", REG_SZ, std::string("a\0b\0", 4)); },
         "after a NUL", "3", "URL"},
        {"a key inside an entry", [] { RawCreateKey(EntryKey("2") + "\\child"); }, "\"child\""},
        {"a key that is not an entry", [] { RawCreateKey(EntryKey("x")); }, "\"x\""},
        {"an entry beyond the count", [] { RawSetValue(EntryKey("5"), "Name", REG_SZ, std::string("E\0", 2)); },
         "beyond the count"},
        {"a gap", [] { RawDeleteTree(EntryKey("1")); }, "entry 1 is missing"},
        {"the mark of a stopped repair",
         [] {
             std::wstring text = L"copying 5";
             HKEY key = nullptr;
             ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, WidePath(EntryKey("2")).c_str(), 0, KEY_WRITE, &key), 0);
             RegSetValueExW(key, L"favo repair: moving to", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
             RegCloseKey(key);
         },
         "mark of a favo repair"},
        {"the mark of a stopped command",
         [] {
             std::wstring text = L"writing\tfavo clear\tC:\\no\\such\\backup.json";
             HKEY key = nullptr;
             ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, WidePath(kMainListPath).c_str(), 0, KEY_WRITE, &key), 0);
             RegSetValueExW(key, kCommandMark, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
             RegCloseKey(key);
         },
         "favo clear was stopped"},
    };
    return damages;
}

TEST_F(FavoStopped, ListsTheCallsCannotWriteBackAreRefusedBeforeAnyChange)
{
    std::wstring file = ImportFile();
    const std::wstring commands[] = {L"set main 1 --tag t", L"move main 1 2", L"remove main 1", L"clear main",
                                     L"import main \"" + file + L"\" --replace", L"copy other main --replace"};
    for (const Damage& damage : Damages()) {
        if (damage.entry) continue;  // the next test's
        ResetFavoState();
        MakeLists();
        damage.make();
        const std::string before = Everything();
        for (const std::wstring& command : commands) {
            const std::string where = std::string(damage.what) + ", " + Utf8(command);
            FavoRun run = RunFavo(command);
            EXPECT_EQ(run.code, static_cast<DWORD>(kExitUsage)) << where << ": " << run.out << run.err;
            EXPECT_NE(run.err.find(damage.named), std::string::npos) << where << ": " << run.err;
            EXPECT_NE(run.err.find("nothing was changed"), std::string::npos) << where << ": " << run.err;
            EXPECT_NE(run.err.find("'favo check main'"), std::string::npos) << where << ": " << run.err;
            EXPECT_NE(run.err.find("'favo repair main"), std::string::npos) << where << ": " << run.err;
            EXPECT_EQ(Everything(), before) << where;
            EXPECT_EQ(CountKeptBackups(), 0) << where << ": no backup of a refused command";
        }
    }
}

TEST_F(FavoStopped, ADamageOfOneEntryKeepsTheOthersEditableAndIsCarriedOverAsStored)
{
    // Each command, and where it leaves entry 1, 2 and 3 of main (0: gone).
    struct Edit {
        std::wstring line;
        int moves[3];
    };
    std::wstring file = ImportFile();
    const Edit edits[] = {
        {L"set main 1 --tag t", {1, 2, 3}},  {L"move main 1 2", {2, 1, 3}},
        {L"remove main 1", {0, 1, 2}},       {L"clear main", {0, 0, 0}},
        {L"import main \"" + file + L"\" --replace", {0, 0, 0}}, {L"copy other main --replace", {0, 0, 0}},
    };
    for (const Damage& damage : Damages()) {
        if (!damage.entry) continue;
        for (const Edit& edit : edits) {
            const std::string where = std::string(damage.what) + ", " + Utf8(edit.line);
            ResetFavoState();
            MakeLists();
            damage.make();
            const std::string before = Everything();
            std::string entry = damage.entry;
            std::string from = entry.empty() ? std::string(kMainListPath) : EntryKey(entry);
            std::optional<RawValue> stored = RawGetValue(from, damage.value);
            ASSERT_TRUE(stored) << where;
            FavoRun run = RunFavo(edit.line);
            // Only a value beside the five, in the entry that set gives another text, cannot be kept.
            if (entry == "1" && std::string(damage.value) == "Extra" && edit.line.find(L"set") == 0) {
                EXPECT_EQ(run.code, static_cast<DWORD>(kExitUsage)) << where << ": " << run.err;
                EXPECT_NE(run.err.find("entry 1 (\"A\") of list main"), std::string::npos) << where << ": " << run.err;
                EXPECT_NE(run.err.find(damage.named), std::string::npos) << where << ": " << run.err;
                EXPECT_NE(run.err.find("(favo remove main 1)"), std::string::npos) << where << ": " << run.err;
                EXPECT_NE(run.err.find("the other entries can be edited"), std::string::npos)
                    << where << ": " << run.err;
                EXPECT_EQ(Everything(), before) << where;
                continue;
            }
            EXPECT_EQ(run.code, 0u) << where << ": " << run.out << run.err;
            int to = entry.empty() ? -1 : edit.moves[std::stoi(entry) - 1];
            if (to == 0) {
                FavoRun check = RunFavo(L"check main");
                EXPECT_EQ(check.code, 0u) << where << ": the entry went with the list: " << check.out;
                continue;
            }
            if (entry == "1" && std::string(damage.value) == "TAG" && edit.line.find(L"set") == 0) {
                EXPECT_EQ(RawGetValue(EntryKey("1"), "TAG"), SzValue("t")) << where << ": given a text";
                continue;
            }
            std::string now = to < 0 ? std::string(kMainListPath) : EntryKey(std::to_string(to));
            EXPECT_EQ(RawGetValue(now, damage.value), stored) << where << ": as stored, type and bytes";
            FavoRun check = RunFavo(L"check main");
            EXPECT_NE(check.out.find(damage.named), std::string::npos) << where << ": still unmended: " << check.out;
        }
    }
}

TEST_F(FavoStopped, RepairWithoutTheStoppedCommandsBackupChangesNothingAndSaysWhatToDo)
{
    MakeLists();
    const Damage& stopped = Damages().back();
    ASSERT_EQ(std::string(stopped.what), "the mark of a stopped command");
    stopped.make();
    const std::string before = Everything();
    FavoRun run = RunFavo(L"repair main");
    EXPECT_EQ(run.code, static_cast<DWORD>(kExitFailed)) << run.out << run.err;
    EXPECT_NE(run.err.find("the backup of the stopped favo clear cannot be used"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("C:\\no\\such\\backup.json"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("'favo repair main --restore FILE'"), std::string::npos) << run.err;
    EXPECT_EQ(Everything(), before);
}

TEST_F(FavoStopped, RewritesRefuseTextsTheCodePageCannotGiveBack)
{
    // Another program wrote entry 2's TAG with the wide call, in characters that code page
    // 1252 lacks: reading gives "?", so writing the list back would lose them. Clearing and
    // replacing keep them in the backup, which restores them exactly.
    MakeLists();
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, WidePath(EntryKey("2")).c_str(), 0, KEY_WRITE, &key), 0);
    const wchar_t tag[] = L"\x0416/";
    RegSetValueExW(key, L"TAG", 0, REG_SZ, reinterpret_cast<const BYTE*>(tag), sizeof tag);
    RegCloseKey(key);
    const std::string before = Everything();
    for (const wchar_t* command : {L"set main 1 --tag t", L"move main 1 3", L"remove main 3"}) {
        FavoRun run = RunFavo(command);
        EXPECT_EQ(run.code, static_cast<DWORD>(kExitUsage)) << Utf8(command) << ": " << run.err;
        EXPECT_NE(run.err.find("entry 2, value \"TAG\""), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("U+0416"), std::string::npos) << run.err;
        EXPECT_EQ(Everything(), before) << Utf8(command);
    }
    FavoRun cleared = RunFavo(L"clear main");
    EXPECT_EQ(cleared.code, 0u) << cleared.err;
    FavoRun restored = RunFavo(L"repair main --restore \"" + RestoreFileIn(cleared.out) + L"\"");
    EXPECT_EQ(restored.code, 0u) << restored.err;
    EXPECT_EQ(Everything(), before);
}

TEST_F(FavoStopped, AddsIntoAKeyThatIsThereAreRefusedAndPointToCheckAndRepair)
{
    // Another program deleted entry 1 of A, B, C: the count is 2, and key 3 holds C.
    AddDirect(FAVO_LIST_MAIN, {{L"A"}, {L"B"}, {L"C", nullptr, nullptr, L"https://c.example/", L"tc"}});
    RawDeleteTree(EntryKey("1"));
    const std::string before = Everything();
    std::wstring file = TestFilePath(L"one.json");
    WriteTestFile(file, R"([{"name": "D"}])");
    for (const std::wstring& command : {std::wstring(L"add main --name D --url https://d.example/"),
                                        L"import main \"" + file + L"\""}) {
        FavoRun run = RunFavo(command);
        EXPECT_EQ(run.code, static_cast<DWORD>(kExitFailed)) << Utf8(command) << ": " << run.out << run.err;
        EXPECT_NE(run.err.find("entry key 3 of list main is there already"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("no entry was added"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("'favo check main'"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("'favo repair main'"), std::string::npos) << run.err;
        EXPECT_EQ(Everything(), before) << Utf8(command) << ": C keeps every value";
    }
}

TEST_F(FavoStopped, RewritesWarnAboutTheCodePageAsAddDoes)
{
    MakeLists();
    FavoRun run = RunFavo(L"set main 1 --name \"Αθήνα\"");
    EXPECT_EQ(run.code, 0u) << run.err;
    EXPECT_NE(run.err.find("favo: warning: entry 1, Name: \"Α\", \"θ\", \"ή\", \"ν\" become \"?\"; \"α\" becomes "
                           "\"a\" (stored in code page 1252)\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ListJson(L"main")[0]["name"], "????a");
}

TEST_F(FavoStopped, CopyReplaceLeavesTheTargetEqualToTheSource)
{
    for (size_t held : {0u, 1u, 3u}) {
        ResetFavoState();
        AddDirect(FAVO_LIST_OTHER, {{L"X", nullptr, L"C:\\x"}, {L"Y", nullptr, nullptr, nullptr, L""}});
        const std::vector<Texts> old = {{L"A"}, {L"B"}, {L"C"}};
        if (held) AddDirect(FAVO_LIST_MAIN, std::vector<Texts>(old.begin(), old.begin() + static_cast<long>(held)));
        FavoRun run = RunFavo(L"copy other main --replace");
        EXPECT_EQ(run.code, 0u) << held << ": " << run.err;
        EXPECT_EQ(ListJson(L"main"), ListJson(L"other")) << "a target of " << held << " entries";
    }
}

}  // namespace
