// The rule that prunes the backup folder: of each list the newest 20 stay unless 30 days old,
// and a list's newest and any backup kept for another reason stay whatever their age; the
// pruning after an edit keeps the backups a front end still needs, such as the organizer's
// Undo and Redo steps.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/backup_folder.h"
#include "core/backup_retention.h"
#include "core/edit_history.h"
#include "core/utf8.h"

namespace {
// FILETIME counts in ticks of 100 nanoseconds, so a minute is 60 times 10,000,000 of them.
constexpr unsigned long long kTicksPerMinute = 600000000ull;
constexpr long kMinutesPerDay = 24 * 60;

// Joins the two halves of the FILETIME into one 64-bit number so that the subtraction can borrow
// across them. The product needs 64 bits too: 30 days are 43,200 minutes, or 25,920,000,000,000
// ticks.
FILETIME MinutesBefore(const FILETIME& now, long minutes)
{
    ULARGE_INTEGER ticks = {{now.dwLowDateTime, now.dwHighDateTime}};
    ticks.QuadPart -= static_cast<unsigned long long>(minutes) * kTicksPerMinute;
    return {ticks.LowPart, ticks.HighPart};
}

FILETIME Now()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return now;
}

std::vector<std::string> PathsOf(const std::vector<BackupFile>& backups)
{
    std::vector<std::string> paths;
    for (const BackupFile& backup : backups) paths.push_back(backup.path);
    return paths;
}

TEST(BackupRetention, TheRuleLetsGoWhatIsPastTheNewestOrAMonthOld)
{
    // One instant both dates the backups and judges them, so the case at exactly 30 days and the
    // one a minute short of it cannot drift across the bound.
    const FILETIME now = Now();
    const struct {
        const char* name;  // also its path
        const char* list;
        long minutesAgo;
        bool kept;  // kept by the caller whatever the rule says
        bool goes;
    } cases[] = {
        {"other newest, 50 days", "other", 50 * kMinutesPerDay, false, false},
        {"other second, 60 days", "other", 60 * kMinutesPerDay, false, true},
        {"other third, 70 days, kept", "other", 70 * kMinutesPerDay, true, false},
        {"main newest, now", "main", 0, false, false},
        {"main second, 1 minute short of 30 days", "main", 30 * kMinutesPerDay - 1, false, false},
        {"main third, 30 days", "main", 30 * kMinutesPerDay, false, true},
        {"main fourth, 40 days", "main", 40 * kMinutesPerDay, false, true},
    };
    std::vector<BackupFile> backups;
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        // At 2 bytes each and at most four to a list, these backups stay clear of the size and
        // rank bounds, so age alone decides.
        backups.push_back({c.name, c.list, "set", MinutesBefore(now, c.minutesAgo), 2});
        if (c.goes) expected.push_back(c.name);
    }
    auto keep = [&](const BackupFile& backup) {
        return std::any_of(std::begin(cases), std::end(cases),
                           [&](const auto& c) { return c.kept && backup.path == c.name; });
    };
    std::vector<std::string> past = PathsOf(BackupsPastRule(backups, RetentionRule{}, now, keep));
    // The table is grouped by list, not by age, so both sides are sorted and only the set of names
    // is compared.
    std::sort(past.begin(), past.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(past, expected);

    // Rank: of 23 backups of one list a minute apart, the 3 oldest go, except one kept.
    backups.clear();
    // The number is also the age in minutes: main 0 to main 19 are the newest 20, and main 20, 21
    // and 22 fall past them. Keeping main 21 leaves two to go.
    for (int i = 0; i < 23; ++i)
        backups.push_back({"main " + std::to_string(i), "main", "set", MinutesBefore(now, i), 2});
    auto keepMain21 = [](const BackupFile& backup) { return backup.path == "main 21"; };
    EXPECT_EQ(PathsOf(BackupsPastRule(backups, RetentionRule{}, now, keepMain21)),
              (std::vector<std::string>{"main 22", "main 20"}))
        << "oldest first";
    // A rule of its own numbers: the newest 2, none a day old.
    EXPECT_EQ(PathsOf(BackupsPastRule({backups[0], backups[1], backups[2]}, RetentionRule{2, 1}, now, keepMain21)),
              (std::vector<std::string>{"main 2"}));
}

TEST(BackupRetention, TheOthersTakeAtMostFiftyMegabytesTheOldestGoingFirst)
{
    constexpr unsigned long long kMB = 1ull << 20;
    const FILETIME now = Now();
    // The rows run from newest to oldest. Each list's newest and the named backup stay outside the
    // sum, while the 10 MB in use count from the start, ahead of newer rows: 10 + 30 + 5 = 45.
    // Main 4th would make 55 and goes without being added, other 3rd brings exactly 50 and stays,
    // and other 4th would make 51 and goes.
    const struct {
        const char* name;  // also its path
        const char* list;
        unsigned long long megabytes;
        const char* kept;  // "named": stays, counts in no bound; "used": stays, counts
        bool goes;
    } cases[] = {
        {"main newest, 40 MB", "main", 40, "", false},
        {"other newest, 40 MB", "other", 40, "", false},
        {"main 2nd, 30 MB", "main", 30, "", false},
        {"main 3rd, named by a list, 30 MB", "main", 30, "named", false},
        {"other 2nd, 5 MB", "other", 5, "", false},
        {"main 4th, 10 MB: past 50 MB", "main", 10, "", true},
        {"other 3rd, 5 MB: just within", "other", 5, "", false},
        {"main 5th, in use, 10 MB", "main", 10, "used", false},
        {"other 4th, 1 MB: past 50 MB with the one in use", "other", 1, "", true},
    };
    std::vector<BackupFile> backups;
    std::vector<std::string> expected;
    for (size_t i = 0; i < std::size(cases); ++i) {
        backups.push_back({cases[i].name, cases[i].list, "set", MinutesBefore(now, static_cast<long>(i)),
                           cases[i].megabytes * kMB});
        // Putting each name in front turns the newest-first table into the oldest-first order that
        // the comparison below expects, unsorted.
        if (cases[i].goes) expected.insert(expected.begin(), cases[i].name);
    }
    // Makes one predicate for each kind of keeping. The inner lambda outlives this call, so it
    // copies the pointer how; the std::string makes the comparison one of text instead of
    // addresses.
    auto kept = [&](const char* how) {
        return [&cases, how](const BackupFile& backup) {
            return std::any_of(std::begin(cases), std::end(cases),
                               [&](const auto& c) { return backup.path == c.name && std::string(c.kept) == how; });
        };
    };
    EXPECT_EQ(PathsOf(BackupsPastRule(backups, RetentionRule{}, now, kept("named"), kept("used"))), expected)
        << "oldest first";
}

// A backup file in the backup folder, `minutesAgo` old; deleted when the test ends.
class PlantedBackups : public ::testing::Test {
protected:
    // Creates an empty file and returns its path in UTF-8. The check is an EXPECT because a fatal
    // ASSERT needs a function returning void.
    std::string Plant(const std::string& name, long minutesAgo)
    {
        std::wstring path = BackupFolder() + WideFromUtf8(name);
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE) << name;
        FILETIME then = MinutesBefore(Now(), minutesAgo);
        // Only the last-write time is set back; the null arguments leave the creation and access
        // times as they are.
        SetFileTime(file, nullptr, nullptr, &then);
        CloseHandle(file);
        planted_.push_back(path);
        return Utf8FromWide(path);
    }
    void TearDown() override
    {
        // Runs after failed expectations too. For a file that pruning has already removed,
        // DeleteFileW merely fails, and that result is ignored.
        for (const std::wstring& path : planted_) DeleteFileW(path.c_str());
    }
    static bool Exists(const std::string& path)
    {
        return GetFileAttributesW(WideFromUtf8(path).c_str()) != INVALID_FILE_ATTRIBUTES;
    }

private:
    std::vector<std::wstring> planted_;
};

TEST_F(PlantedBackups, PruningAfterAnEditKeepsTheBackupsInUse)
{
    std::vector<std::string> paths;
    for (int i = 0; i < 24; ++i)
        paths.push_back(Plant("favo-main-set-backup-20261201-000000-" + std::to_string(1000 + i) + ".json", i));
    std::string month = Plant("favo-main-set-backup-20261101-000000-2000.json", 40 * kMinutesPerDay);
    // Both backups in use would go otherwise: paths[21] ranks 22nd in its list, and the other is
    // 40 days old as well as past the newest 20.
    PruneBackupsAfterEdit({paths[21], month});
    // Of the 24, those 20, 22 and 23 minutes old must be gone.
    for (int i = 0; i < 24; ++i) EXPECT_EQ(Exists(paths[i]), i < 20 || i == 21) << "the backup " << i << " minutes old";
    EXPECT_TRUE(Exists(month)) << "in use, 40 days old";
}

TEST(EditHistoryBackups, AreThoseOfEveryStepUndoOrRedoMayTakeBack)
{
    EditHistory history;
    auto step = [](const std::string& backup) {
        HistoryStep made;
        made.backup = backup;
        return made;
    };
    history.Add(step("a"));
    history.Add(step("b"));
    // Undoing takes b off the steps to undo and leaves a backup of its own for Redo, so "b undone"
    // replaces "b" in the list while "a" stays.
    history.Undone(step("b undone"));
    std::vector<std::string> backups = history.Backups();
    std::sort(backups.begin(), backups.end());
    EXPECT_EQ(backups, (std::vector<std::string>{"a", "b undone"}));
    // A new edit drops the step that could be redone, and its backup "b undone" with it.
    history.Add(step("c"));  // nothing to redo now
    backups = history.Backups();
    std::sort(backups.begin(), backups.end());
    EXPECT_EQ(backups, (std::vector<std::string>{"a", "c"}));
}
}  // namespace
