// favo on a disk that fills up: this program runs with every file it and its favo children
// write limited to kFileLimitKb (with_file_size_limit.sh), and the lists hold more than that.
// A file favo writes is then whole or as it was, and a backup that cannot be saved is deleted
// before anything is changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "favo_lists.h"

namespace {
constexpr size_t kLongText = 20000;  // 20 entries with it make a list of 400 KB, far past the limit

// Deletes what an earlier run may have left: the checks below look for any such file.
void DeleteLeftovers();

class FavoFullDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetFavoState();
        DeleteKeptBackups();
        DeleteLeftovers();
        std::wstring url(kLongText, L'u');
        // The first entry differs from the others, so that moving it changes the list.
        std::vector<Texts> entries(20, Texts{L"e", nullptr, nullptr, url.c_str()});
        entries.front().name = L"first";
        AddDirect(FAVO_LIST_MAIN, entries);
    }
    void TearDown() override
    {
        ResetFavoState();
        DeleteKeptBackups();
    }
};

// The names of the files in the folder that match the pattern.
std::vector<std::string> FilesIn(const std::wstring& folder, const std::wstring& pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do names.push_back(Utf8(found.cFileName));
    while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

void DeleteLeftovers()
{
    std::wstring folder = TestFilePath(L"");
    for (const std::string& name : FilesIn(folder, L"*.tmp")) DeleteFileW((folder + Wide(name)).c_str());
    for (const std::wstring& backups : {KeptBackupFolder(), TempFolder()})
        for (const std::string& name : FilesIn(backups, L"favo-*")) DeleteFileW((backups + Wide(name)).c_str());
}

TEST_F(FavoFullDisk, AnExportIsWholeOrTheFileIsAsItWas)
{
    std::wstring folder = TestFilePath(L"");
    const struct {
        const char* what;
        const char* before;  // the file's bytes before the export; nullptr: no file
        const wchar_t* options;
    } cases[] = {
        {"a new file", nullptr, L""},
        {"a file replaced with --force", "keep me", L" --force"},
    };
    for (const auto& c : cases) {
        std::wstring file = folder + L"full-disk.json";
        DeleteFileW(file.c_str());
        if (c.before) WriteTestFile(file, c.before);
        FavoRun run = RunFavo(L"export main \"" + file + L"\"" + c.options);
        EXPECT_EQ(run.code, static_cast<DWORD>(kExitUsage)) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find(c.before ? "full-disk.json is as it was" : "nothing was written"), std::string::npos)
            << c.what << ": " << run.err;
        EXPECT_EQ(ReadTestFile(file), c.before ? c.before : "(missing)") << c.what;
        EXPECT_EQ(FilesIn(folder, L"*.tmp"), std::vector<std::string>()) << c.what << ": nothing is left beside it";
        DeleteFileW(file.c_str());
    }
}

TEST_F(FavoFullDisk, ABackupThatCannotBeSavedIsDeletedAndNothingChanges)
{
    std::string before = Everything();
    for (const wchar_t* command : {L"clear main", L"remove main 1", L"move main 1 2", L"set main 1 --name x"}) {
        FavoRun run = RunFavo(command);
        EXPECT_EQ(run.code, static_cast<DWORD>(kExitUsage)) << Utf8(command) << ": " << run.err;
        EXPECT_NE(run.err.find("cannot save the backup"), std::string::npos) << Utf8(command) << ": " << run.err;
        EXPECT_EQ(Everything(), before) << Utf8(command);
        EXPECT_EQ(FilesIn(KeptBackupFolder(), L"favo-*"), std::vector<std::string>()) << Utf8(command);
        EXPECT_EQ(FilesIn(TempFolder(), L"favo-*"), std::vector<std::string>()) << Utf8(command);
    }
}

TEST_F(FavoFullDisk, StandardOutputOnAFullDiskIsAFailure)
{
    std::wstring file = TestFilePath(L"standard-output.json");
    // (The table of list cuts its cells, so it stays far below the limit.)
    for (const wchar_t* command : {L"export main", L"export main -", L"list main --json"}) {
        DeleteFileW(file.c_str());
        FavoRun run = RunFavoWithOutputTo(command, file);
        EXPECT_EQ(run.code, static_cast<DWORD>(kExitFailed)) << Utf8(command) << ": " << run.err;
        EXPECT_NE(run.err.find("could not write to standard output"), std::string::npos) << run.err;
    }
    DeleteFileW(file.c_str());
}

}  // namespace
