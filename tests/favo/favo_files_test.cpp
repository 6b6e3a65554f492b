// favo with files and long texts end to end: UTF-16 and standard-input imports, plain
// refusals for files it cannot use, export without overwriting, the backups of clear and
// import --replace, the table's cut cells and the short code-page warnings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "favo_lists.h"

namespace {

class FavoFiles : public FavoTest {};

// The text in UTF-16 with a byte order mark, little- or big-endian.
std::string Utf16File(const std::string& utf8, bool bigEndian)
{
    std::wstring wide = Wide(utf8);
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (wchar_t unit : wide) {
        char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

TEST_F(FavoFiles, ImportReadsUtf16WithAByteOrderMarkAndStandardInput)
{
    const std::string document = "[\r\n  {\"name\": \"Niño\", \"url\": \"https://é.example\"},\r\n"
                                 "  {\"name\": \"𝄞 clef\", \"tag\": \"\"}\r\n]\r\n";
    const json expected = json::array({Entry(1, "Niño", nullptr, nullptr, "https://é.example"),
                                       Entry(2, "?? clef", nullptr, nullptr, nullptr, "")});
    std::wstring file = TestFilePath(L"utf16.json");
    for (bool bigEndian : {false, true}) {
        ResetFavoState();
        WriteTestFile(file, Utf16File(document, bigEndian));
        FavoRun run = RunFavo(L"import main \"" + file + L"\"");
        EXPECT_EQ(run.code, 0u) << run.err;
        EXPECT_EQ(ListJson(L"main"), expected) << (bigEndian ? "big-endian" : "little-endian");
    }
    ResetFavoState();
    FavoRun piped = RunFavoWithInput(L"import main -", document);
    EXPECT_EQ(piped.code, 0u) << piped.err;
    EXPECT_EQ(ListJson(L"main"), expected);
    // Outside the BMP: each half of the surrogate pair becomes a question mark.
    EXPECT_NE(piped.err.find("entry 2 of the input, Name: \"𝄞\" becomes \"??\""), std::string::npos) << piped.err;
    FavoRun bad = RunFavoWithInput(L"import main -", "[{\"name\": 1}]");
    EXPECT_EQ(bad.code, static_cast<DWORD>(kExitUsage));
    EXPECT_NE(bad.err.find("standard input: entry 1: \"name\" must be a text"), std::string::npos) << bad.err;
}

TEST_F(FavoFiles, FilesFavoCannotUseAreRefusedInPlainWords)
{
    AddDirect(FAVO_LIST_MAIN, {{L"A"}});
    std::wstring folder = TestFilePath(L"");
    folder.pop_back();
    std::wstring file = TestFilePath(L"refused.json");
    const struct {
        const char* what;
        std::string bytes;  // written to refused.json; empty: the case names another path
        std::wstring path;
        std::string message;
    } cases[] = {
        {"Latin-1", "[{\"name\": \"caf\xe9\"}]", file, "refused.json is not UTF-8 text (byte 15)"},
        {"a lone continuation byte", "[\x80]", file, "refused.json is not UTF-8 text (byte 2)"},
        {"an overlong slash", "[\"\xC0\xAF\"]", file, "refused.json is not UTF-8 text (byte 3)"},
        {"UTF-8 cut short", "[\"\xE2\x82", file, "refused.json is not UTF-8 text (byte 3)"},
        {"UTF-16 with a lone surrogate", std::string("\xFF\xFE[\0\x00\xD8]\0", 8), file,
         "refused.json is not UTF-16 text (byte 5)"},
        {"UTF-16 of an odd length", std::string("\xFF\xFE[\0]", 5), file, "refused.json is not UTF-16 text (byte 5)"},
        {"missing", "", folder + L"\\no-such-file.json", "no-such-file.json does not exist"},
        {"in a missing folder", "", folder + L"\\no\\such.json", "such.json does not exist"},
        {"a folder", "", folder, "favo_cli_test is a folder, not a file"},
    };
    std::string before = Everything();
    for (const auto& c : cases) {
        if (!c.bytes.empty()) WriteTestFile(file, c.bytes);
        FavoRun run = RunFavo(L"import main \"" + c.path + L"\"");
        EXPECT_EQ(run.code, static_cast<DWORD>(kExitUsage)) << c.what;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(run.err.find("error"), std::string::npos) << "no error numbers: " << run.err;
        EXPECT_EQ(run.err.find("JSON"), std::string::npos) << "not the parser's message: " << run.err;
        EXPECT_EQ(Everything(), before) << c.what;
    }
    // Writing meets the same plain words, and the same exit code.
    for (const auto& c : {std::pair{folder, "is a folder, not a file"},
                          std::pair{folder + L"\\no\\such.json", "the folder of"}}) {
        FavoRun run = RunFavo(L"export main \"" + c.first + L"\"");
        EXPECT_EQ(run.code, static_cast<DWORD>(kExitUsage)) << Utf8(c.first);
        EXPECT_NE(run.err.find(c.second), std::string::npos) << run.err;
    }
}

TEST_F(FavoFiles, ExportOverwritesOnlyWithForce)
{
    AddDirect(FAVO_LIST_MAIN, {{L"A"}});
    std::wstring file = TestFilePath(L"existing.json");
    WriteTestFile(file, "keep me");
    FavoRun refused = RunFavo(L"export main \"" + file + L"\"");
    EXPECT_EQ(refused.code, static_cast<DWORD>(kExitUsage));
    EXPECT_NE(refused.err.find("existing.json already exists; give --force to overwrite it"), std::string::npos)
        << refused.err;
    EXPECT_EQ(ReadTestFile(file), "keep me");
    FavoRun forced = RunFavo(L"export main \"" + file + L"\" --force");
    EXPECT_EQ(forced.code, 0u) << forced.err;
    EXPECT_EQ(ReadTestFile(file), RunFavo(L"export main").out);
    DeleteFileW(file.c_str());
}

TEST_F(FavoFiles, ClearAndReplaceKeepWhatTheyDeleted)
{
    const std::vector<Texts> two = {{L"A", L"ca"}, {L"B", nullptr, nullptr, L"ub", L""}};
    std::wstring file = TestFilePath(L"one-entry.json");
    WriteTestFile(file, R"([{"name": "new"}])");
    for (const std::wstring& command : {std::wstring(L"clear main"), L"import main \"" + file + L"\" --replace"}) {
        ResetFavoState();
        AddDirect(FAVO_LIST_MAIN, two);
        std::string before = Everything();
        FavoRun run = RunFavo(command);
        EXPECT_EQ(run.code, 0u) << run.err;
        std::wstring backup = RestoreFileIn(run.out);
        ASSERT_FALSE(backup.empty()) << Utf8(command) << ": " << run.out;
        // A text is saved as the text, not as the hexadecimal digits of its bytes.
        EXPECT_NE(ReadTestFile(backup).find("\"text\": \"ca\""), std::string::npos)
            << ReadTestFile(backup);
        std::string restore = "To put it back exactly: favo repair main --restore \"" + Utf8(backup) + "\"\n";
        EXPECT_NE(run.out.find(restore), std::string::npos) << run.out;
        // The printed command does restore the list.
        FavoRun restored = RunFavo(Wide(restore.substr(restore.find("repair"), restore.size() - 1 -
                                                                                   restore.find("repair"))));
        EXPECT_EQ(restored.code, 0u) << restored.err;
        EXPECT_EQ(Everything(), before) << Utf8(command);
    }
}

TEST_F(FavoFiles, ClearKeepsAnEntryWithoutANameAndItsRestoreBringsItBack)
{
    // Entry 2 holds a URL but no Name: the library would add no such entry, but the backup
    // holds the key as it is.
    AddDirect(FAVO_LIST_MAIN, {{L"A"}});
    RawSetValue(std::string(kMainListPath) + "\\2", "URL", REG_SZ, std::string("uB\0", 3));
    std::string before = Everything();
    FavoRun run = RunFavo(L"clear main");
    EXPECT_EQ(run.code, 0u) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(RunFavo(L"count main").out, "0\n");
    FavoRun restored = RunFavo(L"repair main --restore \"" + RestoreFileIn(run.out) + L"\"");
    EXPECT_EQ(restored.code, 0u) << restored.err;
    EXPECT_EQ(Everything(), before);
}

// N entries of favo's JSON, the one at `odd` (1-based) replaced by `oddEntry`.
std::string EntriesDocument(size_t count, size_t odd = 0, const std::string& oddEntry = "")
{
    std::string document = "[";
    for (size_t i = 1; i <= count; ++i) {
        if (i > 1) document += ",\n";
        document += i == odd ? oddEntry : "{\"name\": \"e" + std::to_string(i) + "\", \"path\": \"C:\\\\x\"}";
    }
    return document + "]";
}

TEST_F(FavoFiles, ImportOfMoreEntriesThanAListTakesIsRefusedBeforeTheLock)
{
    AddDirect(FAVO_LIST_MAIN, {{L"A"}});
    std::string before = Everything();
    const struct {
        const char* what;
        std::string document;
        DWORD code;
        std::string says;  // after the file's name
    } cases[] = {
        {"one more than a list takes", EntriesDocument(100), kExitListFull,
         " holds 100 entries, and a list takes 99 at most"},
        {"200,000 entries, read in one pass", EntriesDocument(200000), kExitListFull,
         " holds 200000 entries, and a list takes 99 at most"},
        {"a fault past the 99th entry is told first", EntriesDocument(150, 120, "{\"nme\": \"x\"}"), kExitUsage,
         ": entry 120 has the unknown key \"nme\""},
    };
    std::wstring file = TestFilePath(L"long.json");
    // Refused before the lock is asked for: another program's hold does not change the answer.
    ASSERT_EQ(LockFavoData(), 1);
    for (const auto& c : cases) {
        WriteTestFile(file, c.document);
        for (const wchar_t* flags : {L"", L" --replace"}) {
            FavoRun run = RunFavo(L"import main \"" + file + L"\"" + flags);
            EXPECT_EQ(run.code, c.code) << c.what << Utf8(flags) << ": " << run.err;
            EXPECT_NE(run.err.find("long.json" + c.says), std::string::npos) << c.what << ": " << run.err;
            EXPECT_NE(run.err.find("nothing was changed"), std::string::npos) << run.err;
            EXPECT_EQ(Everything(), before) << c.what << Utf8(flags);
        }
    }
    UnLockFavoData();
    // 99 entries into an empty list are taken whole.
    WriteTestFile(file, EntriesDocument(99));
    FavoRun whole = RunFavo(L"import main \"" + file + L"\" --replace");
    EXPECT_EQ(whole.code, 0u) << whole.err;
    EXPECT_EQ(RunFavo(L"count main").out, "99\n");
}

TEST_F(FavoFiles, TableCellsAreCutAndEscaped)
{
    std::wstring longName(10000, L'x');
    // A path keeps its backslashes; a text that holds a tab and a newline is quoted, so
    // that it cannot be taken for that path.
    AddDirect(FAVO_LIST_MAIN, {{longName.c_str(), L"line one\nline two", L"", nullptr, L"a\tb"},
                               {L"short", L"C:\\temp\\new", L"C:\temp\new"}});
    FavoRun run = RunFavo(L"list main");
    EXPECT_EQ(run.code, 0u);
    std::string cut = std::string(39, 'x') + "…";
    EXPECT_EQ(run.out, "#  Name" + std::string(38, ' ') + "CabiPath              Path           URL  TAG\n" +
                           "1  " + cut + "  \"line one\\nline two\"  \"\"                  \"a\\tb\"\n" +
                           "2  short" + std::string(37, ' ') + "C:\\temp\\new           \"C:\\temp\\new\"\n");
}

TEST_F(FavoFiles, CodePageWarningsAreShortAndNumbered)
{
    // 10,000 characters that code page 1252 lacks, in five kinds.
    std::string name;
    for (int i = 0; i < 2000; ++i) name += "жизнь";
    std::wstring file = TestFilePath(L"long.json");
    WriteTestFile(file, json::array({{{"name", "fine"}}, {{"name", name}}}).dump());
    FavoRun run = RunFavo(L"import main \"" + file + L"\"");
    EXPECT_EQ(run.code, 0u) << run.err.substr(0, 500);
    EXPECT_EQ(run.err, "favo: warning: entry 2 of the file, Name: \"ж\", \"и\", \"з\", \"н\", \"ь\" become \"?\" "
                       "(stored in code page 1252)\n");

    // A list that refuses the add gets no warning: it holds 99 entries, or the lock is held.
    AddDirect(FAVO_LIST_MAIN, std::vector<Texts>(FAVO_MAX_ENTRIES - 2, Texts{L"n"}));
    FavoRun full = RunFavo(L"add main --name жизнь");
    EXPECT_EQ(full.code, static_cast<DWORD>(kExitListFull));
    EXPECT_EQ(full.err.find("warning"), std::string::npos) << full.err;
    ASSERT_EQ(LockFavoData(), 1);
    FavoRun held = RunFavo(L"add other --name жизнь");
    EXPECT_EQ(held.code, static_cast<DWORD>(kExitLockHeld));
    EXPECT_EQ(held.err.find("warning"), std::string::npos) << held.err;
}

}  // namespace
