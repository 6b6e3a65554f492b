// What the library's calls hide, said by favo: entry keys past 99, a list that a stopped edit
// left half-written, a list key this account may not read, and an entry without a Name.
#include <gtest/gtest.h>

#include <aclapi.h>
#include <sddl.h>

#include <string>
#include <vector>

#include "favo_lists.h"
#include "favo_tree.h"

namespace {

constexpr DWORD kExitFoundProblems = 5, kExitStopped = 86;

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

std::string EntryPath(const char* list, long number)
{
    return std::string(list) + "\\" + std::to_string(number);
}

class FavoHiddenState : public FavoTest {};

TEST_F(FavoHiddenState, EntryKeysPastTheLimitAreFoundAndRepairLeavesNinetyNine)
{
    // Entries 1..99 and a key "100" that another program left, written as it writes them.
    for (long number = 1; number <= FAVO_MAX_ENTRIES + 1; ++number)
        RawSetValue(EntryPath(kMainListPath, number), "Name", REG_SZ, "E" + std::to_string(number) + '\0');

    FavoRun check = RunFavo(L"check main --json");
    EXPECT_EQ(check.code, kExitFoundProblems) << check.out << check.err;
    json report = json::parse(check.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << check.out;
    ASSERT_EQ(report["findings"].size(), 1u) << check.out;
    EXPECT_EQ(report["findings"][0]["kind"], "past-limit");
    EXPECT_EQ(report["findings"][0]["key"], "100");
    FavoRun list = RunFavo(L"list main");
    EXPECT_TRUE(Has(list.err, "entry 100 of list main cannot be read: it is numbered past 99")) << list.err;

    FavoRun repair = RunFavo(L"repair main");
    EXPECT_EQ(repair.code, 0u) << repair.err;
    std::string backup = PathAfter(repair.out, "Saved list main as it was in ");
    ASSERT_FALSE(backup.empty()) << repair.out;
    EXPECT_TRUE(Has(repair.out, "deleted entry 100 (\"E100\"), past the 99 entries a list holds; its texts are kept in " +
                                    backup)) << repair.out;
    FavoRun after = RunFavo(L"check main");
    EXPECT_EQ(after.code, 0u) << after.out << after.err;
    EXPECT_TRUE(Has(after.out, "clean: 99 entries, numbered 1..99")) << after.out;
    EXPECT_EQ(RawGetValue(EntryPath(kMainListPath, 99), "Name"), SzValue("E99"));

    // The backup keeps entry 100 whole: restoring it gives it back.
    EXPECT_EQ(RunFavo(L"repair main --restore \"" + Wide(backup) + L"\"").code, 0u);
    EXPECT_EQ(RawGetValue(EntryPath(kMainListPath, 100), "Name"), SzValue("E100"));
}

// A set stopped after its mark, the deletion of the three entries and the first one written
// again, as a kill leaves it: entry 1, A with its new TAG, of A, B and C, and the mark naming
// the backup of all three.
void StopASetHalfway()
{
    AddDirect(FAVO_LIST_MAIN, {{L"A"}, {L"B"}, {L"C"}});
    AddDirect(FAVO_LIST_OTHER, {{L"O"}});
    SetEnvironmentVariableA("FAVO_STOP_AFTER_CHANGES", "5");
    FavoRun stopped = RunFavo(L"set main 1 --tag t");
    SetEnvironmentVariableA("FAVO_STOP_AFTER_CHANGES", nullptr);
    ASSERT_EQ(stopped.code, kExitStopped) << stopped.out << stopped.err;
    ASSERT_EQ(ListJson(L"main"), json::array({Entry(1, "A", nullptr, nullptr, nullptr, "t")}));
}

TEST_F(FavoHiddenState, AHalfWrittenListIsSaidSoAndOnlyRepairEditsIt)
{
    StopASetHalfway();
    const std::string halfWritten = "list main is half-written: favo set was stopped before it had finished";
    for (const wchar_t* reader : {L"list main", L"list main --json", L"show main 1", L"export main"}) {
        FavoRun read = RunFavo(reader);
        EXPECT_EQ(read.code, 0u) << Utf8(reader) << ": " << read.err;
        EXPECT_TRUE(Has(read.err, halfWritten) && Has(read.err, "'favo repair main' puts it back"))
            << Utf8(reader) << ": " << read.err;
    }

    std::wstring file = TestFilePath(L"one.json");
    WriteTestFile(file, "[{\"name\": \"From a file\"}]");
    std::string before = Everything();
    for (const std::wstring& edit : {std::wstring(L"add main --name X"), L"import main \"" + file + L"\"",
                                     std::wstring(L"copy other main"), std::wstring(L"set main 1 --tag u"),
                                     std::wstring(L"move main 1 2"), std::wstring(L"remove main 1"),
                                     std::wstring(L"clear main"), L"import main \"" + file + L"\" --replace",
                                     std::wstring(L"copy other main --replace"), std::wstring(L"copy main other")}) {
        FavoRun run = RunFavo(edit);
        EXPECT_EQ(run.code, static_cast<DWORD>(kExitUsage)) << Utf8(edit) << ": " << run.out << run.err;
        EXPECT_TRUE(Has(run.err, "favo set was stopped before it had finished")) << Utf8(edit) << ": " << run.err;
        EXPECT_EQ(Everything(), before) << Utf8(edit);
    }

    // A program that ignores the mark adds to the half list; repair puts the old list back and
    // names each entry that this drops (the half-written A and the added one), which its own
    // backup keeps.
    AddDirect(FAVO_LIST_MAIN, {{L"Foreign"}});
    FavoRun repair = RunFavo(L"repair main");
    EXPECT_EQ(repair.code, 0u) << repair.err;
    std::string backup = PathAfter(repair.out, "Saved list main as it was in ");
    for (const char* dropped : {"dropped entry 1 (\"A\")", "dropped entry 2 (\"Foreign\")"})
        EXPECT_TRUE(Has(repair.out, std::string(dropped) + ", which the list did not hold before; it is kept in " +
                                        backup)) << repair.out;
    EXPECT_EQ(ListJson(L"main"), json::array({Entry(1, "A"), Entry(2, "B"), Entry(3, "C")}));
    EXPECT_EQ(RunFavo(L"check main").code, 0u);

    // Putting the half list back from repair's backup names what that drops in turn.
    FavoRun restore = RunFavo(L"repair main --restore \"" + Wide(backup) + L"\"");
    EXPECT_EQ(restore.code, 0u) << restore.err;
    std::string saved = PathAfter(restore.out, "Saved list main as it was in ");
    for (const char* dropped : {"dropped entry 2 (\"B\")", "dropped entry 3 (\"C\")"})
        EXPECT_TRUE(Has(restore.out, std::string(dropped) + ", which " + backup + " does not hold; it is kept in " +
                                         saved)) << restore.out;
    EXPECT_EQ(ListJson(L"main"), json::array({Entry(1, "A", nullptr, nullptr, nullptr, "t"), Entry(2, "Foreign")}));
}

// The list key of main, whose rights let this account do nothing with it.
class DeniedListKey : public FavoHiddenState {
protected:
    void SetUp() override
    {
        FavoHiddenState::SetUp();
        AddDirect(FAVO_LIST_MAIN, {{L"A"}});
        ASSERT_TRUE(SetMainListSecurity("D:P(A;;WD;;;WD)"));
        HKEY probe = nullptr;
        LONG opened = RegOpenKeyExA(HKEY_CURRENT_USER, kMainListPath, 0, KEY_READ, &probe);
        if (probe) RegCloseKey(probe);
        ASSERT_EQ(opened, ERROR_ACCESS_DENIED) << "the list key's rights did not take";
    }
    void TearDown() override
    {
        SetMainListSecurity("D:(A;;KA;;;WD)");
        FavoHiddenState::TearDown();
    }
};

TEST_F(DeniedListKey, IsSaidToBeDeniedNotEmpty)
{
    for (const wchar_t* command : {L"count main", L"list main", L"list main --json", L"export main",
                                   L"show main 1", L"add main --name B"}) {
        FavoRun run = RunFavo(command);
        EXPECT_EQ(run.code, static_cast<DWORD>(kExitFailed)) << Utf8(command) << ": " << run.out << run.err;
        EXPECT_TRUE(Has(run.err, "access to the key of list main is denied")) << Utf8(command) << ": " << run.err;
        EXPECT_TRUE(Has(run.err, "favo repair cannot mend access rights")) << Utf8(command) << ": " << run.err;
        EXPECT_FALSE(Has(run.out, "holds no entries") || Has(run.err, "gap")) << Utf8(command) << ": " << run.out
                                                                              << run.err;
    }
}

TEST_F(FavoHiddenState, AnEntryWithoutANameGetsOneExitCodeAndExportAndImportAgree)
{
    AddDirect(FAVO_LIST_MAIN, {{L"A"}});
    RawSetValue(EntryPath(kMainListPath, 2), "URL", REG_SZ, std::string("uB\0", 3));
    AddDirect(FAVO_LIST_MAIN, {{L"C"}});
    std::string before = Everything();
    for (const wchar_t* edit : {L"set main 1 --tag t", L"move main 1 3", L"remove main 3", L"copy main other"}) {
        FavoRun run = RunFavo(edit);
        EXPECT_EQ(run.code, static_cast<DWORD>(kExitUsage)) << Utf8(edit) << ": " << run.err;
        EXPECT_TRUE(Has(run.err, "entry 2 of list main has no Name text")) << Utf8(edit) << ": " << run.err;
        EXPECT_EQ(Everything(), before) << Utf8(edit);
    }

    // The export leaves the entry out, says so, and is a file that import takes back.
    std::wstring file = TestFilePath(L"nameless.json");
    DeleteFileW(file.c_str());
    FavoRun exported = RunFavo(L"export main \"" + file + L"\"");
    EXPECT_EQ(exported.code, static_cast<DWORD>(kExitFailed)) << exported.err;
    EXPECT_TRUE(Has(exported.err, "entry 2 of list main has no Name") &&
                Has(exported.err, "favo set main 2 --name TEXT")) << exported.err;
    FavoRun imported = RunFavo(L"import other \"" + file + L"\"");
    EXPECT_EQ(imported.code, 0u) << imported.err;
    EXPECT_EQ(ListJson(L"other"), json::array({Entry(1, "A"), Entry(2, "C")}));
}

}  // namespace
