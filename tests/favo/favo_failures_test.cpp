// favo never reports a failure as success, and says nothing that can be misread: output
// that cannot be written, option values, file names that are devices, and texts that
// would look like others once printed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "favo_lists.h"

#include <sddl.h>

namespace {

// These tests put favo into situations that must fail or be explained, among them output that
// cannot be written, a library that refuses an add, a registry key without read rights, device
// names and broken JSON. Most run a table of commands and compare the exit code, phrases in the
// messages and the state before and after. The fixture resets favo's state on both sides of a test
// and finally deletes the backups that edits keep. DeniedEntry builds on it and must give the
// access rights back before that reset.
class FavoFailures : public ::testing::Test {
protected:
    void SetUp() override { ResetFavoState(); }
    void TearDown() override
    {
        ResetFavoState();
        DeleteKeptBackups();
    }
};

// A plain search that minds upper and lower case. An empty part is found in any text, so it would
// make a check pass without checking.
bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST_F(FavoFailures, OutputThatCannotBeWrittenIsAFailure)
{
    AddDirect(FAVO_LIST_MAIN, {{L"A", nullptr, L"C:\\a"}});
    // Main is in order and is used for the commands that would succeed if they could print. The
    // last case has a failure of its own, whose code must not be replaced by kExitFailed.
    const struct {
        const wchar_t* command;
        DWORD code;  // what favo ends with when nothing can be printed
    } cases[] = {
        {L"list main", kExitFailed},
        {L"list main --json", kExitFailed},
        {L"export main", kExitFailed},
        {L"export main -", kExitFailed},
        {L"count main", kExitFailed},
        {L"show main 1", kExitFailed},
        {L"check main", kExitFailed},
        {L"lock", kExitFailed},
        {L"help", kExitFailed},
        // A command that fails for its own reason keeps its code.
        {L"check other", 5},
    };
    // This key is not an entry, so check finds fault with list other and ends with 5. It has to
    // exist before the loop runs.
    RawCreateKey(std::string(kOtherListPath) + "\\x");
    for (const auto& c : cases) {
        // Z: is the drive under which Wine shows the Linux file system, and /dev/full refuses each
        // write as if no space were left. Standard error is not sent there, so the message can
        // still be read.
        FavoRun run = RunFavoWithOutputTo(c.command, L"Z:\\dev\\full");
        EXPECT_EQ(run.code, c.code) << Utf8(c.command) << ": " << run.err;
        EXPECT_TRUE(Has(run.err, "could not write to standard output (the disk is full)")) << Utf8(c.command) << ": "
                                                                                            << run.err;
    }
    // What was done is said: the entry was added, only its number was lost.
    FavoRun add = RunFavoWithOutputTo(L"add main --name B", L"Z:\\dev\\full");
    EXPECT_EQ(add.code, static_cast<DWORD>(kExitFailed));
    EXPECT_TRUE(Has(add.err, "the rest of the command was done")) << add.err;
    // Two entries show that B was stored although the exit code reports a failure; a user who
    // simply repeated the command would add it twice.
    EXPECT_EQ(ListJson(L"main").size(), 2u);
}

// The files favo writes but leaves behind when a write fails: FILE itself and the temporary
// file beside it (FILE.favo-PID.tmp).
std::vector<std::wstring> FilesNamedLike(const std::wstring& file)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    // The star also matches nothing, so the pattern finds the file itself as well as names that go
    // on after it. The results are bare names without the folder.
    HANDLE search = FindFirstFileW((file + L"*").c_str(), &found);
    // No match is reported as an invalid handle and gives an empty list, which is what the callers
    // compare with when nothing may be left.
    if (search == INVALID_HANDLE_VALUE) return names;
    // FindFirstFileW has already filled in the first match, so it is stored before the next one is
    // asked for.
    do names.push_back(found.cFileName);
    while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

TEST_F(FavoFailures, AFileThatDoesNotTakeTheWholeExportIsAFailure)
{
    AddDirect(FAVO_LIST_MAIN, {{L"A", nullptr, L"C:\\a"}});
    const std::wstring existing = TestFilePath(L"flushed-existing.json"), fresh = TestFilePath(L"flushed-new.json");
    // The three cases differ in what there is to protect: a device, a file with content that must
    // survive, and a name that must not come into being.
    const struct {
        const char* what;
        std::wstring file;
        const char* failFlush;  // FAVO_FAIL_FLUSH, or nullptr
        const char* says;
        const char* before;     // what FILE holds before and must hold after; nullptr: no FILE
    } cases[] = {
        {"a device that takes no bytes", L"Z:\\dev\\full", nullptr, "cannot write all of Z:\\dev\\full (the disk is full)",
         nullptr},
        {"a flush that fails over a file", existing, "1", "flushed-existing.json is as it was", "keep me"},
        {"a flush that fails for a new file", fresh, "1", "nothing was written", nullptr},
    };
    for (const auto& c : cases) {
        // The last case expects no file under this name, so one left by an earlier run must go
        // first.
        DeleteFileW(fresh.c_str());
        if (c.before) WriteTestFile(c.file, c.before);
        // The program started next inherits the variable. A null value removes it, so the device
        // case runs without a forced failure.
        SetEnvironmentVariableA("FAVO_FAIL_FLUSH", c.failFlush);
        FavoRun run = RunFavo(L"export main \"" + c.file + L"\" --force");
        // It is taken away at once, or the later commands in this test, including the export that
        // must succeed, would fail too.
        SetEnvironmentVariableA("FAVO_FAIL_FLUSH", nullptr);
        // Trouble with a named file ends with kExitUsage, unlike trouble with standard output,
        // which ends with kExitFailed.
        EXPECT_EQ(run.code, static_cast<DWORD>(kExitUsage)) << c.what << ": " << run.err;
        EXPECT_TRUE(Has(run.err, c.says)) << c.what << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.what;
        // The device case ends here: it has no flush error to describe and no file to look at
        // afterwards.
        if (!c.failFlush) continue;
        EXPECT_TRUE(Has(run.err, "(I/O device error)")) << c.what << ": the flush's own error, in words: " << run.err;
        EXPECT_FALSE(Has(run.err, "Windows error")) << c.what << ": " << run.err;
        if (c.before) {
            EXPECT_EQ(ReadTestFile(c.file), c.before) << c.what;
            // Comparing the whole list of names also rules out a temporary file left beside the
            // old one.
            EXPECT_EQ(FilesNamedLike(c.file), std::vector<std::wstring>{L"flushed-existing.json"}) << c.what;
        } else {
            EXPECT_EQ(FilesNamedLike(c.file), std::vector<std::wstring>{}) << c.what << ": nothing is left";
        }
    }
    DeleteFileW(existing.c_str());
    // Without the failure the same export is written whole: the failure above was the flush's.
    FavoRun written = RunFavo(L"export main \"" + fresh + L"\"");
    EXPECT_EQ(written.code, 0u) << written.err;
    // A file and standard output must receive the same bytes, so the export to one serves as the
    // measure for the other.
    EXPECT_EQ(ReadTestFile(fresh), RunFavo(L"export main").out);
    DeleteFileW(fresh.c_str());
}

// A library that refuses an add halfway through a rewrite (the stand-in Quentil.dll beside a
// copy of favo.exe), after the edit has deleted entries: the edit fails and puts the list back
// as it was.
TEST_F(FavoFailures, AnAddTheLibraryRefusesHalfwayFailsTheEditAndPutsTheListBack)
{
    const std::wstring refuser = ProgramDir() + L"\\add_refuser\\favo.exe";
    // Windows looks for a program's libraries in the program's own folder first, so the copy loads
    // the one beside it. FALSE lets the copy replace one left by an earlier run, so the current
    // build is tested.
    ASSERT_TRUE(CopyFileW((ProgramDir() + L"\\favo.exe").c_str(), refuser.c_str(), FALSE)) << GetLastError();
    for (const wchar_t* command : {L"remove main 2", L"set main 1 --name Q", L"move main 3 1",
                                   L"import main - --replace"}) {
        ResetFavoState();
        // The entries differ in which texts they hold, so a restore that lost a text or the order
        // would show in the comparison.
        AddDirect(FAVO_LIST_MAIN, {{L"A", nullptr, L"C:\\a"}, {L"B"}, {L"C", nullptr, nullptr, L"http://c"}});
        const json before = ListJson(L"main");
        RunningFavo favo(command, refuser);
        // This input is meant for import main -, which reads its entries from standard input; the
        // other commands are sent it too so that one loop serves all.
        favo.Send("[{\"name\": \"N\"}]");
        FavoRun run = favo.Finish();
        EXPECT_EQ(run.code, static_cast<DWORD>(kExitFailed)) << Utf8(command) << ": " << run.err;
        // The number is left out of the match because the entry at which the rewrite stops depends
        // on the command.
        EXPECT_TRUE(Has(run.err, "the library refused to add entry")) << Utf8(command) << ": " << run.err;
        EXPECT_TRUE(Has(run.err, "list main was put back as it was")) << Utf8(command) << ": " << run.err;
        EXPECT_EQ(ListJson(L"main"), before) << Utf8(command);
    }
    DeleteFileW(refuser.c_str());
}

TEST_F(FavoFailures, AnEmptyValueAfterTheEqualsSignIsTheEmptyText)
{
    // Several cases put another option straight after the equals sign's empty value. If favo took
    // the next word as the value, the first case would name the entry "--json" and print a bare
    // number.
    const struct {
        const wchar_t* command;
        std::string out;
        json list;  // list main afterwards; it held A before
    } cases[] = {
        {L"add main --name= --json", "{\"list\":\"main\",\"number\":2}\n", json::array({Entry(1, "A"), Entry(2, "")})},
        {L"add main --url= --name x", "2\n", json::array({Entry(1, "A"), Entry(2, "x", nullptr, nullptr, "")})},
        {L"add main --name=x --tag=", "2\n", json::array({Entry(1, "A"), Entry(2, "x", nullptr, nullptr, nullptr, "")})},
        {L"set main 1 --tag= --name Q", "Changed entry 1 of list main.\n",
         json::array({Entry(1, "Q", nullptr, nullptr, nullptr, "")})},
        {L"set main 1 --name= --path=", "Changed entry 1 of list main.\n", json::array({Entry(1, "", nullptr, "")})},
    };
    for (const auto& c : cases) {
        ResetFavoState();
        AddDirect(FAVO_LIST_MAIN, {{L"A"}});
        FavoRun run = RunFavo(c.command);
        EXPECT_EQ(run.code, 0u) << Utf8(c.command) << ": " << run.err;
        // set first names its backup; the last line is the command's own.
        EXPECT_TRUE(run.out.size() >= c.out.size() && run.out.ends_with(c.out)) << Utf8(c.command) << ": " << run.out;
        // Entry keeps "" and a missing text apart, so this also shows that the empty text was
        // stored and not dropped.
        EXPECT_EQ(ListJson(L"main"), c.list) << Utf8(c.command);
    }
}

TEST_F(FavoFailures, MisplacedWordsAreNamedInTheOrderGiven)
{
    AddDirect(FAVO_LIST_MAIN, {{L"A"}});
    // The first two cases also check the suggested command: the option moves behind the list
    // together with its value. In the last case two uses of standard input would compete, so the
    // pair is refused.
    const struct {
        const wchar_t* command;
        std::string says;
    } cases[] = {
        {L"--name x add main", "options come after the command, not before it: '--name x' stands before 'add'. "
                               "Write it as: favo add main --name x"},
        {L"--wait 3 clear main", "Write it as: favo clear main --wait 3"},
        {L"--json", "--json is not an option of favo itself, and no command was given"},
        {L"count main --wait 5", "count does not take --wait 5."},
        {L"list main extra words", "list does not take extra words."},
        {L"import main - --hold", "--hold keeps the lock until a line arrives on standard input, and 'import main -' "
                                  "reads the entries from it"},
    };
    std::string before = Everything();
    for (const auto& c : cases) {
        // Valid entries are supplied to all commands, so import main - --hold cannot be failing
        // for want of input.
        FavoRun run = RunFavoWithInput(c.command, "[{\"name\": \"B\"}]");
        EXPECT_EQ(run.code, static_cast<DWORD>(kExitUsage)) << Utf8(c.command);
        EXPECT_TRUE(Has(run.err, c.says)) << Utf8(c.command) << ": " << run.err;
        // The real mistake must be named; a complaint about a missing argument would send the user
        // the wrong way.
        EXPECT_FALSE(Has(run.err, "is required")) << Utf8(c.command) << ": " << run.err;
        EXPECT_EQ(Everything(), before) << Utf8(c.command);
    }
}

TEST_F(FavoFailures, FileArgumentsAreNeverDevicesOrEmpty)
{
    AddDirect(FAVO_LIST_MAIN, {{L"A"}});
    std::wstring folder = TestFilePath(L"");
    // A device name counts in any case, with any extension, with a space before the dot, and after
    // a folder or a drive. The ordinary names stand just beside the rule: com10 and lpt¹¹ have two
    // digits, 0 and ⁴ are not among the digits that count, and console or nul-list merely begin
    // like a device.
    const struct {
        std::wstring name;
        const char* device;  // nullptr: an ordinary file name
    } names[] = {
        {L"nul", "NUL"}, {L"NUL.json", "NUL"}, {L"con.txt", "CON"}, {L"Prn", "PRN"}, {L"aux.json", "AUX"},
        {L"COM1", "COM1"}, {L"com9.tar.gz", "COM9"}, {L"LPT1.json", "LPT1"}, {L"lpt9", "LPT9"},
        {L"nul .json", "NUL"}, {folder + L"nul.json", "NUL"}, {L"C:nul.json", "NUL"},
        // Windows reads the superscripts ¹ ² ³ as digits in these names.
        {L"COM¹", "COM¹"}, {L"com².json", "COM²"}, {folder + L"Com³.txt", "COM³"}, {L"LPT¹", "LPT¹"},
        {L"lpt².json", "LPT²"}, {L"LPT³ .json", "LPT³"},
        {folder + L"null.json", nullptr}, {folder + L"com10.json", nullptr}, {folder + L"lpt0.json", nullptr},
        {folder + L"com⁴.json", nullptr}, {folder + L"lpt¹¹.json", nullptr}, {folder + L"com¹x.json", nullptr},
        {folder + L"console.json", nullptr}, {folder + L"nul-list.json", nullptr},
    };
    for (const auto& n : names) {
        if (!n.device) {
            // The export below has no --force, so it starts with no file of that name in its way.
            DeleteFileW(n.name.c_str());
            FavoRun run = RunFavo(L"export main \"" + n.name + L"\"");
            EXPECT_EQ(run.code, 0u) << Utf8(n.name) << ": " << run.err;
            EXPECT_EQ(json::parse(ReadTestFile(n.name), nullptr, false), ListJson(L"main")) << Utf8(n.name);
            DeleteFileW(n.name.c_str());
            continue;
        }
        // A real file of that name beside favo changes nothing: the name is refused.
        WriteTestFile(folder + L"nul.json", R"([{"name": "B"}])");
        std::string before = Everything();
        // All three ways of giving a file are tried, two that read it and one that writes it,
        // since each has to refuse the name.
        for (const std::wstring& command : {L"export main \"" + n.name + L"\"", L"import main \"" + n.name + L"\"",
                                            L"repair main --restore \"" + n.name + L"\""}) {
            FavoRun run = RunFavo(command);
            EXPECT_EQ(run.code, static_cast<DWORD>(kExitUsage)) << Utf8(command);
            EXPECT_TRUE(Has(run.err, std::string("names the Windows device ") + n.device + ", not a file"))
                << Utf8(command) << ": " << run.err;
            // Empty output shows that export did not fall back to printing the list.
            EXPECT_EQ(run.out, "") << Utf8(command);
            EXPECT_EQ(Everything(), before) << Utf8(command);
        }
    }
    // The empty text is no file either, nor standard output.
    std::string before = Everything();
    // For export, leaving FILE out or giving - means standard output. An empty argument, as a
    // script with an unset variable would pass, must not be taken for either.
    for (const wchar_t* command : {L"export main \"\"", L"import main \"\"", L"repair main --restore \"\""}) {
        FavoRun run = RunFavo(command);
        EXPECT_EQ(run.code, static_cast<DWORD>(kExitUsage)) << Utf8(command);
        EXPECT_TRUE(Has(run.err, "the file name is empty")) << Utf8(command) << ": " << run.err;
        EXPECT_EQ(run.out, "") << Utf8(command);
        EXPECT_EQ(Everything(), before) << Utf8(command);
    }
}

TEST_F(FavoFailures, QuotedOutputEscapesWhatWouldEndOrBlurIt)
{
    // CabiPath holds real backslashes, while Path holds a tab and a line feed where its escapes
    // stand. In TAG the letters z and y are not hex digits, so they end the escapes before them;
    // the characters are a no-break space and a soft hyphen.
    AddDirect(FAVO_LIST_MAIN, {{L"€ ü \"q\" \\ /", L"C:\\temp\\new", L"C:\temp\new", L" padded ", L"a\x00A0z\x00ADy"}});
    FavoRun show = RunFavo(L"show main 1");
    EXPECT_EQ(show.code, 0u) << show.err;
    // show puts all texts in quotes and doubles backslashes, so CabiPath and Path cannot be
    // confused although their escaped forms look alike.
    EXPECT_EQ(show.out, "Entry 1 of list main\n"
                        "  Name:     \"€ ü \\\"q\\\" \\\\ /\"\n"
                        "  CabiPath: \"C:\\\\temp\\\\new\"\n"
                        "  Path:     \"C:\\temp\\new\"\n"
                        "  URL:      \" padded \"\n"
                        "  TAG:      \"a\\u00A0z\\u00ADy\"\n");
    FavoRun table = RunFavo(L"list main");
    // The table quotes a text just where it needs to. CabiPath stands bare and its backslashes are
    // literal; Path looks the same but for its quotes, which tell the reader that \t and \n are
    // escapes.
    EXPECT_EQ(table.out, "#  Name         CabiPath     Path           URL         TAG\n"
                         "1  € ü \"q\" \\ /  C:\\temp\\new  \"C:\\temp\\new\"  \" padded \"  \"a\\u00A0z\\u00ADy\"\n");
    FavoRun remove = RunFavo(L"remove main 1");
    EXPECT_TRUE(Has(remove.out, "Removed entry 1 (\"€ ü \\\"q\\\" \\\\ /\") from list main")) << remove.out;
}

// The bytes of an ASCII text in UTF-16 or UTF-32, little- or big-endian, with a byte order
// mark or without.
std::string EncodedAs(const std::string& ascii, size_t width, bool bigEndian, bool mark)
{
    // With a mark, the first two chars are a placeholder that the loop turns into one unit; the
    // ASCII text follows from index 2.
    std::string text = mark ? "\xFE\xFF" + ascii : ascii;  // U+FEFF, spelt below as bytes
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned unit = static_cast<unsigned char>(text[i]);
        // The extra ++i skips the second char of the placeholder, and the loop's own ++i then
        // reaches index 2.
        if (mark && i == 0) unit = 0xFEFF, ++i;
        for (size_t b = 0; b < width; ++b) {
            // Picks the byte of the unit that goes out next. For "[" (0x5B) at width 2, big-endian
            // shifts by 8 and then 0 and gives 00 5B; little-endian shifts by 0 and then 8 and
            // gives 5B 00. The mark at width 4, little-endian, becomes FF FE 00 00.
            size_t shift = 8 * (bigEndian ? width - 1 - b : b);
            bytes += static_cast<char>((unit >> shift) & 0xFF);
        }
    }
    return bytes;
}

// Entry 2 of A, B, C with rights that let no one read it (as a tool run by another account
// can leave it); only its rights may still be changed, so that the test can give them back.
class DeniedEntry : public FavoFailures {
protected:
    void SetUp() override
    {
        // The base class clears the state first, so that A, B and C become entries 1 to 3 and the
        // key changed below is B's.
        FavoFailures::SetUp();
        AddDirect(FAVO_LIST_MAIN, {{L"A"}, {L"B"}, {L"C"}});
        // In this descriptor P shuts out rights inherited from the parent key, which could
        // otherwise still allow reading. The first WD is the right to change the access list, the
        // second stands for everyone.
        ASSERT_TRUE(SetEntrySecurity("D:P(A;;WD;;;WD)"));
        HKEY probe = nullptr;
        // Tries the read that must fail. If the account could still open the key, the test would
        // be checking an ordinary list, so the setup stops here.
        LONG opened = RegOpenKeyExA(HKEY_CURRENT_USER, kEntry2, 0, KEY_READ, &probe);
        if (probe) RegCloseKey(probe);
        ASSERT_EQ(opened, ERROR_ACCESS_DENIED) << "the entry key's rights did not take";
    }
    void TearDown() override
    {
        // The rights must come back before the base class resets the state, since the key can be
        // neither read nor deleted without them. KA grants full access. googletest calls TearDown
        // even when an ASSERT in SetUp has failed.
        SetEntrySecurity("D:(A;;KA;;;WD)");
        FavoFailures::TearDown();
    }
    // Replaces the access list of entry 2's key with the one described by the text, and returns
    // false if the text cannot be converted or the key cannot be opened or changed.
    static bool SetEntrySecurity(const char* sddl)
    {
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &descriptor, nullptr))
            return false;
        HKEY key = nullptr;
        // The key is opened for WRITE_DAC alone, because under the denying list a request for
        // anything more would be refused and the rights could not be restored.
        bool set = RegOpenKeyExA(HKEY_CURRENT_USER, kEntry2, 0, WRITE_DAC, &key) == ERROR_SUCCESS &&
                   RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor) == ERROR_SUCCESS;
        // The key is closed even when setting the rights failed after it was opened.
        if (key) RegCloseKey(key);
        // The conversion function allocates the descriptor, and the caller has to release it with
        // LocalFree.
        LocalFree(descriptor);
        return set;
    }
    // Lies below HKEY_CURRENT_USER and must name the key in which the library keeps entry 2 of
    // main; otherwise the rights of some other key would be changed.
    static constexpr char kEntry2[] = "Software\\Halvoreth\\FavoritesData\\MORVANE\\2";
};

TEST_F(DeniedEntry, IsNamedAsDeniedWithAdviceThatRepairCannotMendRights)
{
    const std::string denied = "access to entry 2 of list main is denied";
    const std::string advice = "favo repair cannot mend access rights";
    // list still shows what it can and ends with 0, adding the denial on standard error. The
    // others cannot do their work without entry 2, even where the command names entry 1 or 3.
    const struct {
        const wchar_t* command;
        DWORD code;
        bool edits;  // says that nothing was changed
    } cases[] = {
        {L"list main", 0, false},
        {L"export main", kExitFailed, false},
        {L"show main 2", kExitFailed, false},
        {L"check main", kExitFailed, false},
        {L"repair main", kExitFailed, false},
        {L"set main 1 --name Q", kExitFailed, true},
        {L"remove main 3", kExitFailed, true},
        {L"move main 3 1", kExitFailed, true},
        {L"clear main", kExitFailed, true},
        {L"copy main other", kExitFailed, true},
    };
    std::string before = Everything();
    for (const auto& c : cases) {
        FavoRun run = RunFavo(c.command);
        EXPECT_EQ(run.code, c.code) << Utf8(c.command) << ": " << run.err;
        EXPECT_TRUE(Has(run.err, denied)) << Utf8(c.command) << ": " << run.err;
        EXPECT_TRUE(Has(run.err, advice)) << Utf8(c.command) << ": " << run.err;
        // These three phrases belong to other kinds of damage. A denied entry must not be
        // described as a bare error number or as a gap, nor may the user be sent to repair, which
        // cannot help here.
        EXPECT_FALSE(Has(run.err, "registry error")) << Utf8(c.command) << ": " << run.err;
        EXPECT_FALSE(Has(run.err, "without gaps")) << Utf8(c.command) << ": " << run.err;
        EXPECT_FALSE(Has(run.err, "favo repair main' to mend")) << Utf8(c.command) << ": " << run.err;
        if (c.edits) EXPECT_TRUE(Has(run.err, "nothing was changed")) << Utf8(c.command) << ": " << run.err;
        EXPECT_EQ(Everything(), before) << Utf8(c.command);
    }
}

TEST_F(FavoFailures, ACommandLineAsLongAsWindowsPassesIsRefusedAsPerhapsCut)
{
    // favo's command line as RunFavo writes it: the quoted program, a space, the arguments.
    const size_t programPart = (L"\"" + ProgramDir() + L"\\favo.exe\" ").size();
    const std::wstring add = L"add main --name ";
    const size_t longest = 32766;  // what CreateProcess takes, without the closing NUL
    std::string before = Everything();
    // Fills the line to exactly 32766 characters. If programPart were 40, the 16 characters of add
    // would leave 32710 for the name. At this length favo cannot tell a complete line from one cut
    // off at the limit, so it refuses.
    FavoRun cut = RunFavo(add + std::wstring(longest - programPart - add.size(), L'x'));
    // The messages are shortened when shown, as they might repeat the long name.
    EXPECT_EQ(cut.code, static_cast<DWORD>(kExitUsage)) << cut.err.substr(0, 300);
    EXPECT_TRUE(Has(cut.err, "may have been cut short there; nothing was changed")) << cut.err.substr(0, 300);
    EXPECT_TRUE(Has(cut.err, "favo import LIST -")) << cut.err.substr(0, 300);
    EXPECT_EQ(Everything(), before);
    // One character less is an ordinary command line.
    const std::wstring name(longest - 1 - programPart - add.size(), L'x');
    FavoRun whole = RunFavo(add + name);
    EXPECT_EQ(whole.code, 0u) << whole.err.substr(0, 300);
    EXPECT_EQ(ListJson(L"main"), json::array({Entry(1, Utf8(name))}));
    // The help says how to pass long texts instead.
    EXPECT_TRUE(Has(RunFavo(L"help").out, "Give long texts in a JSON file, favo import LIST FILE, or on standard "
                                         "input, favo import LIST -"));
}

TEST_F(FavoFailures, JsonTheParserTakesButFavoCannotIsRefusedInPlainWords)
{
    AddDirect(FAVO_LIST_MAIN, {{L"A"}});
    const std::string entries = R"([{"name": "B"}])";
    // The second duplicate case repeats url while name occurs once, so the message has to pick the
    // right key and entry. The little-endian UTF-32 mark FF FE 00 00 begins with the UTF-16 mark
    // FF FE, so a check of two bytes alone would misname that file.
    const struct {
        const char* what;
        std::string bytes;
        std::string says;  // after "refused.json"
    } cases[] = {
        {"a number too large", R"([{"name": "B", "number": 1e999999}])",
         ": the number 1e999999 is too large to be read"},
        {"a number too large anywhere", R"([{"name": "B", "url": null}, 1e999999])", ": the number 1e999999"},
        {"a key twice", R"([{"name":"first","name":"second"}])", ": entry 1 has the key \"name\" twice"},
        {"a key twice in a later entry", R"([{"name":"a"},{"url":"x","name":"b","url":null}])",
         ": entry 2 has the key \"url\" twice"},
        {"UTF-16 without a mark", EncodedAs(entries, 2, false, false), " looks like UTF-16 text without a byte order mark"},
        {"UTF-16 big-endian without a mark", EncodedAs(entries, 2, true, false), " looks like UTF-16 text without a byte"},
        {"UTF-32 with a mark", EncodedAs(entries, 4, false, true), " is UTF-32 text"},
        {"UTF-32 big-endian with a mark", EncodedAs(entries, 4, true, true), " is UTF-32 text"},
        {"UTF-32 without a mark", EncodedAs(entries, 4, false, false), " is UTF-32 text"},
        {"an empty file", "", " is empty"},
        {"only a UTF-8 mark", "\xEF\xBB\xBF", " holds only a byte order mark"},
        {"only a UTF-16 mark", "\xFF\xFE", " holds only a byte order mark"},
        {"only spaces", " \r\n", " holds only spaces and line ends"},
    };
    std::wstring file = TestFilePath(L"refused.json");
    std::string before = Everything();
    for (const auto& c : cases) {
        WriteTestFile(file, c.bytes);
        FavoRun run = RunFavo(L"import main \"" + file + L"\"");
        EXPECT_EQ(run.code, static_cast<DWORD>(kExitUsage)) << c.what << ": " << run.err;
        // Each expected text starts right after the file name, with a colon or a space, so the
        // name and the reason are checked as one phrase.
        EXPECT_TRUE(Has(run.err, "refused.json" + c.says)) << c.what << ": " << run.err;
        EXPECT_TRUE(Has(run.err, "nothing was changed")) << c.what << ": " << run.err;
        // The parser's own wording must not reach the user.
        EXPECT_FALSE(Has(run.err, "exception")) << c.what << ": " << run.err;
        EXPECT_EQ(Everything(), before) << c.what;
    }
    // The same words for standard input, and for what the parser itself refuses, without its
    // exception's name.
    FavoRun piped = RunFavoWithInput(L"import main -", R"([{"name":"a","name":"b"}])");
    EXPECT_TRUE(Has(piped.err, "standard input: entry 1 has the key \"name\" twice")) << piped.err;
    FavoRun broken = RunFavoWithInput(L"import main -", R"([{"name": }])");
    EXPECT_TRUE(Has(broken.err, "standard input: not valid JSON (parse error at line 1")) << broken.err;
    EXPECT_EQ(Everything(), before);
}

// Counts how often part occurs; with "\n" that is the number of lines. "a\nb\n" has matches at 1
// and 3 and gives 2. The search goes on one character after each match, so overlapping matches
// would be counted too.
size_t Lines(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST_F(FavoFailures, WordsThatSendTheUserTheRightWay)
{
    const std::string main = kMainListPath;
    // A clear stopped by an entry beyond the count names it, and what keeps it there.
    AddDirect(FAVO_LIST_MAIN, {{L"A"}, {L"B"}, {L"C"}});
    RawSetValue(main + "\\4", "Name", REG_SZ, std::string("D\0", 2));
    // Removing key 2 leaves the keys 1, 3 and 4. Three keys make a count of 3, so entry 4 lies
    // beyond it and a clear that goes by the count does not reach it.
    RawDeleteTree(main + "\\2");
    FavoRun clear = RunFavo(L"clear main");
    EXPECT_NE(clear.code, 0u);
    EXPECT_TRUE(Has(clear.err, "entry 4") && Has(clear.err, "beyond the count")) << clear.err;
    // The general explanation would be wrong here, since entry 4 is a proper entry with a number.
    EXPECT_FALSE(Has(clear.err, "keys that are not entries, or entries with keys of their own")) << clear.err;

    // An entry without a Name: repair keeps it as it is, favo set gives it one.
    ResetFavoState();
    AddDirect(FAVO_LIST_MAIN, {{L"A"}});
    // An entry with a URL and no Name, written past the library; the length 3 again keeps the
    // closing NUL.
    RawSetValue(main + "\\2", "URL", REG_SZ, std::string("uB\0", 3));
    std::string before = Everything();
    FavoRun remove = RunFavo(L"remove main 1");
    EXPECT_EQ(remove.code, static_cast<DWORD>(kExitUsage)) << "as every other list favo cannot write back: "
                                                           << remove.err;
    EXPECT_TRUE(Has(remove.err, "Give it a Name first: favo set main 2 --name TEXT")) << remove.err;
    EXPECT_FALSE(Has(remove.err, "'favo repair main' to mend it")) << remove.err;
    EXPECT_EQ(Everything(), before);
    EXPECT_EQ(RunFavo(L"set main 2 --name B").code, 0u);
    EXPECT_EQ(RunFavo(L"remove main 1").code, 0u);
    // Once B has a Name the list can be rewritten: A goes, B moves up to number 1 and keeps its
    // URL.
    EXPECT_EQ(ListJson(L"main"), json::array({Entry(1, "B", nullptr, nullptr, "uB")}));

    // A list whose only problem is a key that is not an entry: repair says what would close it.
    ResetFavoState();
    AddDirect(FAVO_LIST_MAIN, {{L"A"}});
    RawCreateKey(main + "\\x");
    // Without --remove-foreign repair succeeds but leaves the key alone and names the option that
    // would delete it.
    FavoRun repair = RunFavo(L"repair main");
    EXPECT_EQ(repair.code, 0u) << repair.err;
    EXPECT_TRUE(Has(repair.out, "'favo repair main --remove-foreign' would delete the keys that are not entries"))
        << repair.out;
    FavoRun foreign = RunFavo(L"repair main --remove-foreign");
    EXPECT_EQ(foreign.code, 0u) << foreign.err;
    EXPECT_EQ(RunFavo(L"check main").code, 0u) << "that was all it took";
}

TEST_F(FavoFailures, LongFindingsShowTheFirstFewAndCountTheRest)
{
    const int kForeign = 500;
    AddDirect(FAVO_LIST_MAIN, {{L"A"}});
    // The extra keys count towards the size of the list. With 501 keys in all, entries 1 to 501
    // are expected and 2 to 501 are not there, so 500 foreign keys also cause 500 missing entries.
    for (int i = 0; i < kForeign; ++i) RawCreateKey(std::string(kMainListPath) + "\\x" + std::to_string(i));

    FavoRun list = RunFavo(L"list main");
    EXPECT_EQ(list.code, 0u);
    // Five lines name entries and one counts the other 495, which leaves one further line.
    EXPECT_EQ(Lines(list.err, "\n"), 7u) << list.err;
    EXPECT_EQ(Lines(list.err, "cannot be read (the list is not numbered without gaps)"), 5u) << list.err;
    EXPECT_TRUE(Has(list.err, "favo: warning: 495 more entries of list main cannot be read\n")) << list.err;

    FavoRun check = RunFavo(L"check main");
    EXPECT_EQ(check.code, 5u);
    // Two kinds of finding, each with five lines and one that counts the rest, make 2 * (5 + 1) =
    // 12.
    EXPECT_EQ(Lines(check.out, "\n"), 12u) << check.out.substr(0, 2000);
    EXPECT_TRUE(Has(check.out, "missing: 495 more like these ('favo check main --json' lists them all)\n"));
    EXPECT_TRUE(Has(check.out, "foreign-key: 495 more like these ('favo check main --json' lists them all)\n"));
    EXPECT_TRUE(Has(check.err, "list main is not clean: 1000 findings (500 missing, 500 foreign-key)")) << check.err;
    EXPECT_FALSE(Has(check.err, "ways")) << check.err;
    FavoRun all = RunFavo(L"check main --json");
    // The short form is for people; a program reading the JSON gets all 500 + 500 findings.
    EXPECT_EQ(json::parse(all.out, nullptr, false)["findings"].size(), 1000u) << "--json gives them all";

    FavoRun repair = RunFavo(L"repair main --remove-foreign");
    EXPECT_EQ(repair.code, 0u) << repair.err;
    EXPECT_EQ(Lines(repair.out, "which is not an entry\n"), 5u) << repair.out.substr(0, 2000);
    EXPECT_TRUE(Has(repair.out, "  and 495 more: keys deleted that are not entries\n")) << repair.out.substr(0, 2000);
    EXPECT_LT(Lines(repair.out, "\n"), 12u) << repair.out.substr(0, 2000);
    // Deleting the foreign keys also cures the missing entries, because the count falls back to 1.
    EXPECT_EQ(RunFavo(L"check main").code, 0u);
    DeleteKeptBackups();
}

TEST_F(FavoFailures, CodePageWarningsNameInvisibleCharactersByCodePoint)
{
    // The literal is split because b, c, d and e are hex digits: written in one piece, \x2028b
    // would be read as a single, longer escape.
    FavoRun run = RunFavo(L"add main --name \"a\x2028" L"b\xFEFF" L"c\x0301" L"d\x200B" L"e\"");
    // The text is still added; the characters that the code page lacks lead to a warning, not to a
    // failure.
    EXPECT_EQ(run.code, 0u) << run.err;
    EXPECT_TRUE(Has(run.err, "Name: U+2028, U+FEFF, U+200B become \"?\"; U+0301 becomes")) << run.err;
    // The UTF-8 bytes of U+2028, U+FEFF, U+0301 and U+200B. Printed raw they would be invisible or
    // would attach themselves to the character before them.
    for (const char* raw : {"\xE2\x80\xA8", "\xEF\xBB\xBF", "\xCC\x81", "\xE2\x80\x8B"})
        EXPECT_FALSE(Has(run.err, raw)) << "shown as it is: " << run.err;
    FavoRun visible = RunFavo(L"add main --name \"Ж\"");
    // A character that can be seen is shown as itself in quotes, not by its code point.
    EXPECT_TRUE(Has(visible.err, "Name: \"Ж\" becomes \"?\"")) << visible.err;
}

}  // namespace
