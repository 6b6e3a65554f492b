// Backups are bounded as a list is: a crafted one (nested 50,000 deep, 200,000 keys, a file of
// gigabytes) is refused by favo repair --restore before it asks for the lock, without a crash,
// and a list that passes the bounds is not backed up, so no edit changes it.
#include <gtest/gtest.h>

#include <string>

#include "favo_lists.h"
#include "favo_tree.h"

namespace {
using FavoBounds = FavoTest;

const std::string kHead = R"({"format": "favo list key backup", "list": "main", "key": )";

// A key holding `inside` (JSON of its subkeys, without brackets) and one Name value.
std::string Key(const std::string& name, const std::string& inside = "")
{
    return R"({"name": ")" + name + R"(", "values": [{"name": "Name", "type": 1, "text": "A"}], "subkeys": [)" +
           inside + "]}";
}

// The list key with keys nested `depth` levels below it, one in each.
std::string Nested(size_t depth)
{
    std::string open, close;
    for (size_t i = 0; i < depth; ++i) {
        open += R"({"name": "k", "values": [], "subkeys": [)";
        close += "]}";
    }
    return kHead + R"({"name": "", "values": [], "subkeys": [)" + open + close + "]}}";
}

// The list key with `count` entry keys side by side, each holding `values` values.
std::string Wide(size_t count, size_t values = 1)
{
    std::string keys;
    for (size_t i = 1; i <= count; ++i) {
        std::string texts;
        for (size_t v = 0; v < values; ++v)
            texts += (v ? ", " : "") + std::string(R"({"name": "V)") + std::to_string(v) + R"(", "type": 1, "text": "A"})";
        keys += (i > 1 ? ", " : "") + std::string(R"({"name": ")") + std::to_string(i) + R"(", "values": [)" + texts +
                R"(], "subkeys": []})";
    }
    return kHead + R"({"name": "", "values": [], "subkeys": [)" + keys + "]}}";
}

// Arrays in arrays, as deep as a stack-hungry parser would never come back from.
std::string NestedArrays(size_t depth)
{
    return kHead + R"({"name": "", "values": [{"name": "x", "type": 3, "data": )" + std::string(depth, '[') +
           std::string(depth, ']') + "}], \"subkeys\": []}}";
}

TEST_F(FavoBounds, RestoreRefusesBackupsPastAListsBoundsBeforeAskingForTheLock)
{
    AddDirect(FAVO_LIST_MAIN, {{L"kept"}});
    const std::string before = RawDump(kVendorPath);
    // A 3 GB file that takes no disk: refused from its size, never read (an x86 favo could
    // not hold it in memory).
    std::wstring huge = TestFilePath(L"huge-backup.json");
    {
        HANDLE file = CreateFileW(huge.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        LARGE_INTEGER size;
        size.QuadPart = 3ll << 30;
        ASSERT_TRUE(SetFilePointerEx(file, size, nullptr, FILE_BEGIN));
        ASSERT_TRUE(SetEndOfFile(file));
        CloseHandle(file);
    }
    const struct {
        const char* what;
        std::string backup;  // empty: the huge file
        const char* message;
    } cases[] = {
        {"keys nested 50,000 deep", Nested(50000), "has keys 508 levels below the list key"},
        {"keys 508 levels below the list key", Nested(508),
         "has keys 508 levels below the list key, and Windows keeps keys at most 507 levels below it"},
        {"1,001 keys", Wide(1001), "holds 1,001 keys, and a backup holds 1,000 keys at most"},
        {"200,000 keys", Wide(200000), "holds 1,001 keys, and a backup holds 1,000 keys at most"},
        {"10,001 values", Wide(91, 110), "holds 10,001 values, and a backup holds 10,000 values at most"},
        {"arrays nested 50,000 deep in a value", NestedArrays(50000), "nests its JSON 1025 levels deep or more"},
        {"a file of 3 GB", "", "is 3.0 GB long, and a backup takes 64.0 MB at most"},
    };
    // Another program holds the lock throughout: each refusal comes before favo asks for it.
    ASSERT_EQ(LockFavoData(), 1);
    std::wstring file = TestFilePath(L"crafted-backup.json");
    for (const auto& c : cases) {
        std::wstring path = huge;
        if (!c.backup.empty()) {
            WriteTestFile(file, c.backup);
            path = file;
        }
        FavoRun run = RunFavo(L"repair main --restore \"" + path + L"\"");
        EXPECT_EQ(run.code, static_cast<DWORD>(kExitUsage)) << c.what << ": " << run.out << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find("nothing was changed"), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(RawDump(kVendorPath), before) << c.what;
    }
    ASSERT_NE(UnLockFavoData(), 0);
    EXPECT_EQ(CountKeptBackups(), 0) << "nothing was saved either";
    DeleteFileW(huge.c_str());
}

TEST_F(FavoBounds, RestorePutsBackKeysAsDeepAsWindowsKeepsThem)
{
    std::wstring file = TestFilePath(L"deep-backup.json");
    WriteTestFile(file, Nested(507));
    FavoRun run = RunFavo(L"repair main --restore \"" + file + L"\"");
    ASSERT_EQ(run.code, 0u) << run.err;
    // Walked down one level at a time: the whole path is longer than a name the calls take.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kMainListPath, 0, KEY_READ, &key), ERROR_SUCCESS);
    int depth = 0;
    for (HKEY below = nullptr; RegOpenKeyExA(key, "k", 0, KEY_READ, &below) == ERROR_SUCCESS; ++depth) {
        RegCloseKey(key);
        key = below;
    }
    RegCloseKey(key);
    EXPECT_EQ(depth, 507);
}

TEST_F(FavoBounds, AListPastTheBoundsIsNotBackedUpSoRepairChangesNothing)
{
    AddDirect(FAVO_LIST_MAIN, {{L"A"}, {L"B"}});
    // Another program's keys beside the entries, more than a backup holds.
    for (int i = 0; i < 1000; ++i) RawCreateKey(std::string(kMainListPath) + "\\x" + std::to_string(i));
    const std::string before = RawDump(kVendorPath);
    FavoRun run = RunFavo(L"repair main --remove-foreign");
    EXPECT_EQ(run.code, static_cast<DWORD>(kExitUsage)) << run.out << run.err;
    EXPECT_NE(run.err.find("list main holds 1,002 keys, and a backup holds 1,000 keys at most"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("nothing was changed"), std::string::npos) << run.err;
    EXPECT_EQ(RawDump(kVendorPath), before);
    EXPECT_EQ(CountKeptBackups(), 0);
}
}  // namespace
