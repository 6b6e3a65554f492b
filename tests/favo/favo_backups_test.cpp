// favo backups: every backup that favo commands left in the temporary folder is listed with
// its list, command, time and size, whatever kind it is, and --prune deletes the old ones
// but never one that a list still names or one of a command under way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "favo_lists.h"

namespace {

class FavoBackups : public FavoTest {};

// A file in the temporary folder, last written `daysAgo` days ago.
std::string PlantFile(const std::wstring& name, const std::string& bytes, int daysAgo)
{
    std::wstring path = TempFolder() + name;
    WriteTestFile(path, bytes);
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER ticks = {{now.dwLowDateTime, now.dwHighDateTime}};
    ticks.QuadPart -= static_cast<ULONGLONG>(daysAgo) * 864000000000ull;
    FILETIME then = {ticks.LowPart, ticks.HighPart};
    SetFileTime(file, nullptr, nullptr, &then);
    CloseHandle(file);
    return Utf8(path);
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
    const struct {
        std::string file;  // the start of its name
        const char* list;
        const char* command;
    } expected[] = {
        {"favo-other-backup-", "other", "set, move or remove"},
        {"favo-main-clear-backup-20200101-000000-7-2.json", "main", "clear"},
        {"favo-main-replaced-", "other", "import --replace"},
        {"favo-main-clear-backup-", "main", "clear"},
        {"favo-other-repair-backup-", "other", "repair"},
    };
    for (size_t i = 0; i < 5; ++i) {
        const json& backup = backups[i];
        std::string file = backup["file"];
        EXPECT_NE(file.find(Utf8(TempFolder()) + expected[i].file), std::string::npos) << "oldest first: " << file;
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

}  // namespace
