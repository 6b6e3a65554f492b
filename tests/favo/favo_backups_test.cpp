// favo backups: every backup that favo commands keep in the backup folder, or that older favos
// left in the temporary folder, is listed with its list, command, time and size, whatever kind
// it is; --prune deletes the old ones, and every edit those past the rule, but never one that
// a list still names or one of a command under way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "favo_lists.h"

namespace {

class FavoBackups : public FavoTest {};

constexpr long kMinutesPerDay = 24 * 60;

void SetWrittenMinutesAgo(HANDLE file, long minutesAgo)
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER ticks = {{now.dwLowDateTime, now.dwHighDateTime}};
    ticks.QuadPart -= static_cast<ULONGLONG>(minutesAgo) * 600000000ull;
    FILETIME then = {ticks.LowPart, ticks.HighPart};
    SetFileTime(file, nullptr, nullptr, &then);
}

// A file in the folder, last written `minutesAgo` minutes ago.
std::string PlantFileIn(const std::wstring& folder, const std::wstring& name, const std::string& bytes,
                        long minutesAgo)
{
    CreateDirectoryW(folder.substr(0, folder.rfind(L'\\', folder.size() - 2)).c_str(), nullptr);
    CreateDirectoryW(folder.c_str(), nullptr);
    std::wstring path = folder + name;
    WriteTestFile(path, bytes);
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    SetWrittenMinutesAgo(file, minutesAgo);
    CloseHandle(file);
    return Utf8(path);
}

// A file in the temporary folder, where older favos kept their backups, `daysAgo` days old.
std::string PlantFile(const std::wstring& name, const std::string& bytes, int daysAgo)
{
    return PlantFileIn(TempFolder(), name, bytes, daysAgo * kMinutesPerDay);
}

// The mark that an edit stopped halfway leaves on a list key, naming its backup.
void MarkList(const char* listPath, const std::string& backupPath)
{
    RawSetValue(listPath, "favo: unfinished", REG_SZ, "writing\tfavo set\t" + backupPath + '\0');
}

bool Exists(const std::string& path)
{
    return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST_F(FavoBackups, EveryKindIsListedWithItsListCommandTimeAndSize)
{
    // What the commands themselves leave: a cleared list, and a repair's backup of the key.
    AddDirect(FAVO_LIST_MAIN, {{L"A"}, {L"B"}});
    FavoRun clear = RunFavo(L"clear main");
    ASSERT_EQ(clear.code, 0u) << clear.err;
    AddDirect(FAVO_LIST_OTHER, {{L"C"}});
    RawCreateKey(std::string(kOtherListPath) + "\\x");
    ASSERT_EQ(RunFavo(L"repair other --remove-foreign").code, 0u);
    // Planted: an entry array of a rewrite, a backup whose header names its list and command,
    // and files of other names, which are no backups.
    PlantFile(L"favo-other-backup-20200101-000000-7.json", "[]\n", 30);
    PlantFile(L"favo-main-replaced-20260101-120000-8.json",
                                   R"({"format": "favo list key backup", "list": "other", "command": "import --replace",)"
                                   R"( "key": {"name": "", "values": [], "subkeys": []}})", 2);
    PlantFile(L"favo-main-clear-backup-20200101-000000-7-2.json", "{}", 29);  // a second one of that second
    PlantFile(L"favo-notes.json", "{}", 0);
    PlantFile(L"favo-main-backup.json", "[]", 0);

    FavoRun listed = RunFavo(L"backups --json");
    ASSERT_EQ(listed.code, 0u) << listed.err;
    json backups = json::parse(listed.out, nullptr, false);
    ASSERT_EQ(backups.size(), 5u) << listed.out;
    // The commands' own are in the backup folder; the planted ones where older favos kept theirs.
    const std::string kept = Utf8(KeptBackupFolder()), temporary = Utf8(TempFolder());
    const struct {
        std::string file;  // its folder and the start of its name
        const char* list;
        const char* command;
    } expected[] = {
        {temporary + "favo-other-backup-", "other", "set, move or remove"},
        {temporary + "favo-main-clear-backup-20200101-000000-7-2.json", "main", "clear"},
        {temporary + "favo-main-replaced-", "other", "import --replace"},
        {kept + "favo-main-clear-backup-", "main", "clear"},
        {kept + "favo-other-repair-backup-", "other", "repair"},
    };
    for (size_t i = 0; i < 5; ++i) {
        const json& backup = backups[i];
        std::string file = backup["file"];
        EXPECT_EQ(file.find(expected[i].file), 0u) << "oldest first: " << file;
        EXPECT_EQ(backup["list"], expected[i].list) << file;
        EXPECT_EQ(backup["command"], expected[i].command) << file;
        EXPECT_EQ(backup["bytes"], ReadTestFile(Wide(file)).size()) << file;
        EXPECT_EQ(std::string(backup["saved"]).size(), 19u) << backup["saved"];
    }
    FavoRun table = RunFavo(L"backups");
    EXPECT_EQ(table.code, 0u);
    EXPECT_TRUE(table.out.rfind("List   Command", 0) == 0) << table.out;
    for (const json& backup : backups)
        EXPECT_NE(table.out.find(std::string(backup["file"])), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("5 backups, "), std::string::npos) << table.out;
    EXPECT_NE(table.out.find(" in all, in " + kept + " and " + temporary + ". "), std::string::npos) << table.out;
}

TEST_F(FavoBackups, PruneDeletesTheOldOnesButNoneAListNamesOrACommandUnderWay)
{
    std::string old = PlantFile(L"favo-main-cleared-20200101-000000-1.json", "[]", 10);
    std::string named = PlantFile(L"favo-main-backup-20200101-000000-2.json", "[]", 10);
    std::string recent = PlantFile(L"favo-main-cleared-20261222-000000-3.json", "[]", 1);
    // The mark of a command that was stopped names its backup in the list key.
    std::string file = named.substr(named.rfind('\\') + 1);
    RawSetValue(kMainListPath, "favo mark", REG_SZ, "favo remove: " + file + '\0');

    const struct {
        const wchar_t* command;
        DWORD code;
        bool oldLeft, namedLeft, recentLeft;
    } steps[] = {
        {L"backups --prune 7x", kExitUsage, true, true, true},
        {L"backups --prune 7", 0, false, true, true},
        {L"backups --prune 0", 0, false, true, false},
    };
    for (const auto& step : steps) {
        FavoRun run = RunFavo(step.command);
        EXPECT_EQ(run.code, step.code) << Utf8(step.command) << ": " << run.err;
        EXPECT_EQ(Exists(old), step.oldLeft) << Utf8(step.command);
        EXPECT_EQ(Exists(named), step.namedLeft) << Utf8(step.command);
        EXPECT_EQ(Exists(recent), step.recentLeft) << Utf8(step.command);
        if (step.code == 0)
            EXPECT_NE(run.err.find("kept " + named + ": list main names it"), std::string::npos) << run.err;
    }
    // A command under way holds the lock, and may still need its backup.
    std::string busy = PlantFile(L"favo-other-backup-20200101-000000-4.json", "[]", 10);
    ASSERT_EQ(LockFavoData(), 1);
    FavoRun held = RunFavo(L"backups --prune 0");
    EXPECT_EQ(held.code, static_cast<DWORD>(kExitLockHeld)) << held.err;
    EXPECT_TRUE(Exists(busy));
    ASSERT_NE(UnLockFavoData(), 0);
    FavoRun freed = RunFavo(L"backups --prune 0");
    EXPECT_EQ(freed.code, 0u) << freed.err;
    EXPECT_NE(freed.out.find("Deleted 1 backup (2 bytes) at least 0 days old; 1 kept."), std::string::npos)
        << freed.out;
    EXPECT_FALSE(Exists(busy));
}

// After an edit, of each list the newest 20 backups stay unless 30 days old; a list's newest
// and one a list names stay whatever their age; the temporary folder and other files are
// left alone.
TEST_F(FavoBackups, AnEditPrunesTheBackupFolderByTheRule)
{
    AddDirect(FAVO_LIST_MAIN, {{L"A"}});
    const std::wstring folder = KeptBackupFolder();
    struct Planted {
        std::string what;
        std::string path;
        bool stays;
    };
    std::vector<Planted> planted;
    auto plant = [&](const std::string& what, const std::wstring& in, const std::wstring& name, long minutesAgo,
                     bool stays) { planted.push_back({what, PlantFileIn(in, name, "{}", minutesAgo), stays}); };
    // The edit's own backup comes first among list main's: the 19 newest planted stay with it.
    for (int i = 1; i <= 21; ++i)
        plant("main backup " + std::to_string(i) + " of the newest", folder,
              L"favo-main-set-backup-20261201-000000-" + std::to_wstring(100 + i) + L".json", i, i <= 19);
    plant("a main backup of 30 days", folder, L"favo-main-move-backup-20261101-000000-200.json",
          30 * kMinutesPerDay, false);
    plant("a main backup 10 minutes short of 30 days", folder, L"favo-main-move-backup-20261101-000000-201.json",
          30 * kMinutesPerDay - 10, false);  // it is beyond the newest 20
    plant("a main backup of 40 days that list other names", folder,
          L"favo-main-clear-backup-20261001-000000-202.json", 40 * kMinutesPerDay, true);
    plant("list other's newest, 1 day old", folder, L"favo-other-set-backup-20261001-000000-300.json",
          kMinutesPerDay, true);
    plant("list other's second, 10 minutes short of 30 days", folder,
          L"favo-other-set-backup-20261001-000000-301.json", 30 * kMinutesPerDay - 10, true);
    plant("list other's third, 30 days old", folder, L"favo-other-set-backup-20261001-000000-302.json",
          30 * kMinutesPerDay, false);
    plant("list other's fourth, 70 days old, named in another case", folder,
          L"favo-other-SET-backup-20261001-000000-303.json", 70 * kMinutesPerDay, true);
    plant("a file of another name", folder, L"favo-notes.json", 100 * kMinutesPerDay, true);
    plant("a backup in the temporary folder", TempFolder(), L"favo-main-set-backup-20200101-000000-400.json",
          100 * kMinutesPerDay, true);
    // List other names two: one of list main (a mark of another favo's form, anywhere in its
    // texts), and one of its own by the mark of a stopped edit.
    RawSetValue(kOtherListPath, "favo mark", REG_SZ,
                "favo clear: favo-main-clear-backup-20261001-000000-202.json" + std::string(1, '\0'));
    MarkList(kOtherListPath, Utf8(folder) + "favo-other-set-backup-20261001-000000-303.json");

    FavoRun set = RunFavo(L"set main 1 --name B");
    ASSERT_EQ(set.code, 0u) << set.err;
    for (const Planted& p : planted) EXPECT_EQ(Exists(p.path), p.stays) << p.what << ": " << p.path;
    EXPECT_EQ(ListJson(L"main"), json::array({Entry(1, "B")}));
    const std::string own = Utf8(RestoreFileIn(set.out));
    EXPECT_EQ(own.find(Utf8(folder)), 0u) << "the edit's backup is in the backup folder: " << set.out;
    EXPECT_TRUE(Exists(own)) << own;

    // The next edit pushes the oldest of the 20 out, and keeps its own.
    FavoRun again = RunFavo(L"set main 1 --name C");
    ASSERT_EQ(again.code, 0u) << again.err;
    EXPECT_TRUE(Exists(own)) << own;
    EXPECT_FALSE(Exists(planted[18].path)) << planted[18].what;
    EXPECT_TRUE(Exists(planted[17].path)) << planted[17].what;

    // A list's newest stays however old it is.
    DeleteKeptBackups();
    std::string newest = PlantFileIn(folder, L"favo-other-set-backup-20200101-000000-500.json", "{}",
                                     50 * kMinutesPerDay);
    std::string older = PlantFileIn(folder, L"favo-other-set-backup-20200101-000000-501.json", "{}",
                                    60 * kMinutesPerDay);
    RawDeleteTree(kOtherListPath);
    FavoRun third = RunFavo(L"set main 1 --name D");
    ASSERT_EQ(third.code, 0u) << third.err;
    EXPECT_TRUE(Exists(newest)) << "list other's newest, 50 days old";
    EXPECT_FALSE(Exists(older)) << "list other's second, 60 days old";
}

// Many edits leave no more than the rule keeps: 20 of the list, the newest its last edit's.
TEST_F(FavoBackups, ManyEditsLeaveTwentyBackupsOfTheList)
{
    AddDirect(FAVO_LIST_MAIN, {{L"A"}, {L"B"}});
    std::string first, last;
    for (int i = 0; i < 24; ++i) {
        FavoRun set = RunFavo(L"set main 2 --tag t" + std::to_wstring(i));
        ASSERT_EQ(set.code, 0u) << set.err;
        last = Utf8(RestoreFileIn(set.out));
        if (first.empty()) first = last;
    }
    EXPECT_EQ(CountKeptBackups(), 20);
    EXPECT_TRUE(Exists(last)) << last;
    // One pruned is refused in words that say why it is gone.
    const std::string before = Everything();
    FavoRun gone = RunFavo(L"repair main --restore \"" + Wide(first) + L"\"");
    EXPECT_EQ(gone.code, static_cast<DWORD>(kExitUsage)) << gone.err;
    EXPECT_NE(gone.err.find(first + " does not exist: edits keep only the newest backups of each list"),
              std::string::npos) << gone.err;
    EXPECT_EQ(Everything(), before);
    FavoRun restore = RunFavo(L"repair main --restore \"" + Wide(last) + L"\"");
    EXPECT_EQ(restore.code, 0u) << restore.err;
    EXPECT_EQ(ListJson(L"main")[1]["tag"], "t22");
}

// --prune keeps what either list names, and deletes exactly what is at least DAYS days old.
TEST_F(FavoBackups, PruneReadsBothListsAndHoldsToItsDays)
{
    const std::wstring folder = KeptBackupFolder();
    const struct {
        const char* what;
        long minutesAgo;
        const wchar_t* command;
        bool stays;
    } cases[] = {
        {"a backup of today, --prune 0", 1, L"backups --prune 0", false},
        {"exactly 7 days old, --prune 7", 7 * kMinutesPerDay, L"backups --prune 7", false},
        {"an hour short of 7 days, --prune 7", 7 * kMinutesPerDay - 60, L"backups --prune 7", true},
        {"exactly 1 day old, --prune 1", kMinutesPerDay, L"backups --prune 1", false},
        {"an hour short of 1 day, --prune 1", kMinutesPerDay - 60, L"backups --prune 1", true},
    };
    for (const auto& c : cases) {
        DeleteKeptBackups();
        std::string path = PlantFileIn(folder, L"favo-main-set-backup-20261201-000000-5.json", "[]", c.minutesAgo);
        FavoRun run = RunFavo(c.command);
        EXPECT_EQ(run.code, 0u) << c.what << ": " << run.err;
        EXPECT_EQ(Exists(path), c.stays) << c.what;
    }

    // Named by list other, in both folders: they stay, and --prune says why.
    DeleteKeptBackups();
    std::string kept = PlantFileIn(folder, L"favo-main-set-backup-20200101-000000-6.json", "[]", 100 * kMinutesPerDay);
    std::string older = PlantFile(L"favo-other-set-backup-20200101-000000-7.json", "[]", 100);
    std::string unnamed = PlantFile(L"favo-other-set-backup-20200101-000000-8.json", "[]", 100);
    MarkList(kOtherListPath, kept);
    RawSetValue(kOtherListPath, "favo mark", REG_SZ,
                "favo set: favo-other-set-backup-20200101-000000-7.json" + std::string(1, '\0'));
    FavoRun run = RunFavo(L"backups --prune 0");
    EXPECT_EQ(run.code, 0u) << run.err;
    EXPECT_TRUE(Exists(kept));
    EXPECT_TRUE(Exists(older));
    EXPECT_FALSE(Exists(unnamed));
    EXPECT_NE(run.err.find("kept " + kept + ": list other names it"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("Deleted 1 backup (2 bytes) at least 0 days old; 2 kept."), std::string::npos) << run.out;
}

// A backup of `megabytes` that takes no disk (Wine makes the file sparse), `minutesAgo` old.
std::string PlantLargeBackup(const std::wstring& name, unsigned long long megabytes, long minutesAgo)
{
    std::string path = PlantFileIn(KeptBackupFolder(), name, "", minutesAgo);
    HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size;
    size.QuadPart = static_cast<LONGLONG>(megabytes << 20);
    SetFilePointerEx(file, size, nullptr, FILE_BEGIN);
    SetEndOfFile(file);
    SetWrittenMinutesAgo(file, minutesAgo);  // growing it wrote it now
    CloseHandle(file);
    return path;
}

TEST_F(FavoBackups, AnEditKeepsTheOthersWithinFiftyMegabytesAndSaysWhatItDeleted)
{
    AddDirect(FAVO_LIST_MAIN, {{L"A"}});
    AddDirect(FAVO_LIST_OTHER, {{L"B"}});
    // Young backups of a large list, far fewer than 20: only their bytes let them go.
    std::string newestOther = PlantLargeBackup(L"favo-other-set-backup-20261201-000000-1.json", 80, 1);
    std::string second = PlantLargeBackup(L"favo-main-set-backup-20261201-000000-2.json", 30, 2);
    std::string third = PlantLargeBackup(L"favo-main-set-backup-20261201-000000-3.json", 30, 3);
    std::string fourth = PlantLargeBackup(L"favo-main-set-backup-20261201-000000-4.json", 30, 4);
    std::string named = PlantLargeBackup(L"favo-main-set-backup-20261201-000000-5.json", 30, 5);
    MarkList(kOtherListPath, named);
    FavoRun edit = RunFavo(L"set main 1 --tag t");
    ASSERT_EQ(edit.code, 0u) << edit.err;
    std::wstring own = RestoreFileIn(edit.out);
    EXPECT_TRUE(Exists(Utf8(own))) << "the edit's own backup is main's newest";
    EXPECT_TRUE(Exists(newestOther)) << "other's newest, however large";
    EXPECT_TRUE(Exists(named)) << "named by a list";
    EXPECT_TRUE(Exists(second)) << "30 MB: within 50";
    EXPECT_FALSE(Exists(third)) << "60 MB would be past 50";
    EXPECT_FALSE(Exists(fourth));
    EXPECT_NE(edit.out.find("Deleted 2 older backups (60.0 MB) to keep the backup folder within its bounds "
                            "('favo help backups'): " + fourth + ", " + third + "\n"),
              std::string::npos)
        << "oldest first: " << edit.out;
}
}  // namespace
