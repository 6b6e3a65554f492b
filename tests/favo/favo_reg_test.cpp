// .reg files in and out, against Wine's own reg.exe: favo export LIST FILE.reg writes what
// reg export writes and reg import puts back byte for byte, favo import and favo check read
// what reg export wrote, and a hostile .reg file is refused before anything changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "favo_lists.h"
#include "favo_tree.h"

namespace {

class FavoReg : public FavoTest {};

constexpr LCID kRussian = 0x0419;  // ANSI code page 1251
// Spelled with the full root name, as a .reg file has it; kMainListPath itself starts below the
// root, as the registry calls take it.
const std::string kMainKey = std::string("HKEY_CURRENT_USER\\") + kMainListPath;

// Runs Wine's reg.exe with the arguments and gives its exit code.
DWORD RunReg(const std::wstring& arguments)
{
    std::wstring line = L"reg.exe " + arguments;
    STARTUPINFOW startup = {sizeof startup};
    PROCESS_INFORMATION process = {};
    // A process that did not start gives 0xFFFFFFFF, which no check for exit code 0 takes for
    // success.
    if (!StartTestProcess(line, FALSE, CREATE_NO_WINDOW, startup, process))
        return static_cast<DWORD>(-1);
    WaitForSingleObject(process.hThread, INFINITE);
    WaitForSingleObject(process.hProcess, INFINITE);
    // Set beforehand, so that a failing GetExitCodeProcess is not read as exit code 0 either.
    DWORD code = static_cast<DWORD>(-1);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

// Copies two bytes for each wchar_t and goes by the string's size, so NULs inside the text are
// kept and no terminator is added. A caller that wants one counts it in, as in std::wstring(L"x",
// 2).
std::string Utf16Bytes(const std::wstring& text)
{
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

// A .reg file's text (UTF-8 here, CR LF between lines) as the file: UTF-16LE with its mark.
std::string RegFile(const std::string& utf8)
{
    return "\xFF\xFE" + Utf16Bytes(Wide(utf8));
}

// Entries as a Western and a Russian program add them through the library.
void AddEntriesOfTwoCodePages()
{
    // Between them the two entries hold both texts that are absent (nullptr) and texts that are
    // there but empty (L"").
    AddDirect(FAVO_LIST_MAIN, {{L"Café \"Zürich\"", nullptr, L"C:\\Maps\\Zürich.map", L"https://é.example/", L""}});
    // The locale belongs to a thread, so a thread of its own leaves the test's locale alone. The
    // join comes before the return, which makes this entry number 2 and has it in the list before
    // a test reads it.
    std::thread([] {
        SetThreadLocale(kRussian);
        AddDirect(FAVO_LIST_MAIN, {{L"Жёлтый", L"", nullptr, nullptr, L"путь"}});
    }).join();
}

// Takes a raw snapshot of the key, exports it with favo, deletes it, lets reg.exe import the file
// and compares the new tree with the snapshot. The reader is thus another program than the writer,
// and an error that favo made alike in both directions would still show.
TEST_F(FavoReg, ExportIsWhatRegImportPutsBackByteForByte)
{
    AddEntriesOfTwoCodePages();
    // The name x]y holds the bracket that also closes a key's line in a .reg file, so a reader
    // cannot stop at the first one.
    const std::string entry = std::string(kMainListPath) + "\\1", foreign = std::string(kMainListPath) + "\\x]y";
    // What other programs leave: every type, data the quoted form cannot carry, odd names.
    std::string longData;
    // In hex each byte takes three characters with its comma, so 200 bytes come to about 600, far
    // more than one line of a .reg file, and the data has to be wrapped.
    for (int i = 0; i < 200; ++i) longData += static_cast<char>(i);
    SetWideValue(entry, L"Bin", REG_BINARY, longData);
    // The length is given because the data holds NULs, at which a plain literal would end. The
    // bytes are little-endian: 2a 00 00 80 is the number 0x8000002a.
    SetWideValue(entry, L"Number", REG_DWORD, std::string("\x2a\x00\x00\x80", 4));
    SetWideValue(entry, L"Big", REG_QWORD, std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
    // Two bytes are too few for the dword: form, whose eight digits always stand for four bytes;
    // only hex data keeps the length.
    SetWideValue(entry, L"Short dword", REG_DWORD, std::string("\x01\x02", 2));
    SetWideValue(entry, L"Expand", REG_EXPAND_SZ, Utf16Bytes(std::wstring(L"%TEMP%\\x", 9)));
    // Five characters: a, NUL, b, NUL and the NUL that closes the list of strings.
    SetWideValue(entry, L"Multi", REG_MULTI_SZ, Utf16Bytes(std::wstring(L"a\0b\0\0", 5)));
    // The quoted form implies a closing NUL, so a text stored without one would come back two
    // bytes longer if it were written that way.
    SetWideValue(entry, L"No NUL", REG_SZ, Utf16Bytes(L"open"));
    // What stands after the first NUL would be lost in the quoted form, so this text too needs hex
    // data.
    SetWideValue(entry, L"After NUL", REG_SZ, Utf16Bytes(std::wstring(L"a\0b\0", 4)));
    SetWideValue(entry, L"Odd bytes", REG_SZ, "abc");
    SetWideValue(entry, L"Lines", REG_SZ, Utf16Bytes(std::wstring(L"one\r\ntwo", 9)));
    // Four UTF-16 units: one for the Cyrillic letter, a surrogate pair for the character beyond
    // U+FFFF, and the NUL.
    SetWideValue(entry, L"Wide \u0416", REG_SZ, Utf16Bytes(std::wstring(L"\u0416\U0001D11E", 4)));
    SetWideValue(entry, L"\"quoted\" \\ name", REG_SZ, Utf16Bytes(std::wstring(L"x", 2)));
    SetWideValue(entry, L"Nothing", REG_NONE, "");
    // The empty name is the key's default value, which a .reg file writes as @ and not as a quoted
    // name.
    SetWideValue(entry, L"", REG_SZ, Utf16Bytes(std::wstring(L"default", 8)));
    // The key x]y gets no value of its own, only this subkey, so the export has to go deeper than
    // the entry keys. A type without a name can be written only as hex data that carries the
    // type's number.
    SetWideValue(foreign + "\\deeper", L"v", 0x12345, "\x01");
    SetWideValue(kMainListPath, L"list value", REG_SZ, Utf16Bytes(std::wstring(L"on the list key", 16)));
    const Tree before = MainList();

    std::wstring file = TestFilePath(L"main.reg");
    FavoRun exported = RunFavo(L"export main \"" + file + L"\"");
    ASSERT_EQ(exported.code, 0u) << exported.err;
    EXPECT_NE(exported.out.find("Exported the key of list main (2 entries) to "), std::string::npos) << exported.out;
    std::string bytes = ReadTestFile(file);
    EXPECT_EQ(bytes.compare(0, 2, "\xFF\xFE"), 0) << "UTF-16LE with its byte order mark";
    EXPECT_NE(bytes.find(Utf16Bytes(L"Windows Registry Editor Version 5.00\r\n\r\n[" + Wide(kMainKey) + L"]\r\n")),
              std::string::npos);
    EXPECT_NE(bytes.find(Utf16Bytes(L"\"Name\"=\"Caf\u00e9 \\\"Z\u00fcrich\\\"\"\r\n")), std::string::npos)
        << "a plain text quoted, its quotes escaped";

    // Data of an odd length in a REG_SZ is written as it is; Wine's reg import, though,
    // pads it to whole UTF-16 characters, so it is left out of the comparison below.
    EXPECT_NE(bytes.find(Utf16Bytes(L"\"Odd bytes\"=hex(1):61,62,63\r\n")), std::string::npos);

    // With the key gone, what the comparison finds afterwards can have come only from the file.
    RawDeleteTree(kMainListPath);
    ASSERT_EQ(RunReg(L"import \"" + file + L"\""), 0u);
    // The value is erased from both trees, so all others are still compared. Should the import
    // have made no key 1, the [] adds an empty one to the copy, which still differs from the
    // expected key with its values.
    Tree after = MainList(), expected = before;
    after.keys[L"1"].values.erase(L"Odd bytes");
    expected.keys[L"1"].values.erase(L"Odd bytes");
    EXPECT_EQ(after, expected) << "reg import put back every byte";
}

// Compares whole files and not just their meaning: the byte order mark, the order of keys and
// values, the line ends and the blank lines must all agree with reg.exe.
TEST_F(FavoReg, ACleanListIsWrittenAsRegExportWritesIt)
{
    AddEntriesOfTwoCodePages();
    std::wstring ours = TestFilePath(L"ours.reg"), theirs = TestFilePath(L"theirs.reg");
    ASSERT_EQ(RunFavo(L"export main \"" + ours + L"\"").code, 0u);
    // /y replaces a file left by an earlier run without asking; RunReg waits without a time limit,
    // so a question could hold up the test.
    ASSERT_EQ(RunReg(L"export " + Wide(kMainKey) + L" \"" + theirs + L"\" /y"), 0u);
    EXPECT_EQ(ReadTestFile(ours), ReadTestFile(theirs));
    // An empty list is its key alone, which reg import makes.
    ResetFavoState();
    // ours.reg is there from the export above, and --force lets this one replace it.
    ASSERT_EQ(RunFavo(L"export other \"" + ours + L"\" --force").code, 0u);
    EXPECT_EQ(ReadTestFile(ours), RegFile("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\" +
                                          std::string(kOtherListPath) + "]\r\n\r\n"));
}

// Goes the other way: reg.exe writes the file and favo reads it. The list is kept in two forms,
// the JSON that favo shows and the raw tree, because texts that look the same in JSON could still
// differ in their bytes.
TEST_F(FavoReg, ImportAndCheckTakeWhatRegExportWrote)
{
    AddEntriesOfTwoCodePages();
    const json listed = ListJson(L"main");
    const Tree before = MainList();
    std::wstring file = TestFilePath(L"exported.reg");
    ASSERT_EQ(RunReg(L"export " + Wide(kMainKey) + L" \"" + file + L"\" /y"), 0u);

    FavoRun checked = RunFavo(L"check \"" + file + L"\"");
    EXPECT_EQ(checked.code, 0u) << checked.out << checked.err;
    EXPECT_NE(checked.out.find(" is clean: the key of list main (HKCU\\" + std::string(kMainListPath) +
                               ") with 2 entries, numbered 1..2"), std::string::npos) << checked.out;
    // Emptied first, so that the entries compared below come from the file.
    ResetFavoState();
    FavoRun imported = RunFavo(L"import main \"" + file + L"\"");
    ASSERT_EQ(imported.code, 0u) << imported.err;
    EXPECT_EQ(ListJson(L"main"), listed);
    EXPECT_EQ(MainList(), before) << "each text as the registry held it";
    // Again, into a list that holds an entry: appended after it, or in its place.
    ResetFavoState();
    AddDirect(FAVO_LIST_MAIN, {{L"first"}});
    ASSERT_EQ(RunFavo(L"import main \"" + file + L"\"").code, 0u);
    // The one entry that was there and the file's two make 3; with --replace the first is gone and
    // the file's two are numbered 1 and 2 again.
    EXPECT_EQ(ListJson(L"main").size(), 3u);
    ASSERT_EQ(RunFavo(L"import main \"" + file + L"\" --replace").code, 0u);
    EXPECT_EQ(ListJson(L"main"), listed);

    // Registry Editor's forms too: comments, blank lines, LF alone, a text as hex(1) data
    // wrapped over lines, and "@" and values in any order.
    std::wstring edited = TestFilePath(L"edited.reg");
    // The bytes 41,00 and 42,00 are A and B in UTF-16LE and 00,00 is the NUL, so the Name is AB,
    // split over two lines after the A. TAG comes before Name, and the list's own key after its
    // entry.
    WriteTestFile(edited, RegFile("Windows Registry Editor Version 5.00\n\n; saved by hand\n[" + kMainKey +
                                  "\\1]\n\"TAG\"=\"t\"\n\"Name\"=hex(1):41,00,\\\n   42,00,00,00\n\n[" + kMainKey +
                                  "]\n"));
    ResetFavoState();
    FavoRun taken = RunFavo(L"import main \"" + edited + L"\"");
    EXPECT_EQ(taken.code, 0u) << taken.err;
    EXPECT_EQ(ListJson(L"main"), json::array({Entry(1, "AB", nullptr, nullptr, nullptr, "t")}));
}

// Imports each file into a list with one entry, expects the exit code, the message and an
// unchanged registry, and then gives the same file to favo check. Most cases spoil one thing in an
// otherwise good file, so the message shows which rule refused it.
TEST_F(FavoReg, HostileRegFilesAreRefusedAndChangeNothing)
{
    AddDirect(FAVO_LIST_MAIN, {{L"kept"}});
    const std::string header = "Windows Registry Editor Version 5.00\r\n\r\n";
    const std::string key = "[" + kMainKey + "]\r\n\r\n[" + kMainKey + "\\1]\r\n";
    std::string many = header + "[" + kMainKey + "]\r\n";
    // These entries are numbered without a gap and all have a Name, so their count alone is at
    // fault. That is why this case expects kExitListFull and not kExitUsage.
    for (int i = 1; i <= 150; ++i) many += "[" + kMainKey + "\\" + std::to_string(i) + "]\r\n\"Name\"=\"n\"\r\n";
    std::string wide = header + "[" + kMainKey + "]\r\n";
    for (int i = 0; i < 2000; ++i) wide += "[" + kMainKey + "\\x" + std::to_string(i) + "]\r\n";
    // The code and the message are those of favo import main; the message is a part of its error
    // output, not the whole. Of favo check only success or failure is compared.
    const struct {
        const char* what;
        std::string bytes;
        DWORD code;
        const char* message;
        // Set for the other list's key alone: import main must refuse that file, but check takes
        // the key of either list and finds a clean one there.
        bool checkClean = false;  // favo check finds nothing wrong with the key it holds
    } cases[] = {
        {"UTF-8", header + key, kExitUsage, "is not UTF-16 text with a byte order mark"},
        {"REGEDIT4", "REGEDIT4\r\n\r\n" + key, kExitUsage, "is a REGEDIT4 file"},
        {"another header", RegFile("Windows Registry Editor Version 4.00\r\n" + key), kExitUsage,
         "does not begin with the line \"Windows Registry Editor Version 5.00\""},
        {"no key at all", RegFile(header), kExitUsage, "holds no key"},
        {"an odd line", RegFile(header + key + "Name=x\r\n"), kExitUsage,
         ": line 6 is neither a key in brackets nor a value"},
        {"a value before any key", RegFile(header + "\"Name\"=\"x\"\r\n"), kExitUsage, "gives a value before any key"},
        {"a key outside both lists", RegFile(header + "[HKEY_LOCAL_MACHINE\\Software\\Evil]\r\n"), kExitUsage,
         ": line 3 holds the key HKEY_LOCAL_MACHINE\\Software\\Evil, which is not the key of list main"},
        {"the parent of both lists", RegFile(header + "[HKEY_CURRENT_USER\\Software\\Halvoreth\\FavoritesData]\r\n" +
                                             key), kExitUsage, "which is not the key of list main"},
        {"a key outside after the list's", RegFile(header + key + "\"Name\"=\"x\"\r\n[HKEY_CURRENT_USER\\Run]\r\n"),
         kExitUsage, ": line 7 holds the key HKEY_CURRENT_USER\\Run, outside list main's key"},
        {"the other list's key", RegFile(header + "[HKEY_CURRENT_USER\\" + std::string(kOtherListPath) + "\\1]\r\n" +
                                         "\"Name\"=\"x\"\r\n"), kExitUsage,
         "holds list other's key (HKEY_CURRENT_USER\\Software\\Halvoreth\\FavoritesData\\OTHER), not list main's: "
         "'favo import other ", true},
        {"a deleted key", RegFile(header + "[-" + kMainKey + "]\r\n"), kExitUsage, ": line 3 deletes the key"},
        {"a deleted value", RegFile(header + key + "\"Name\"=-\r\n"), kExitUsage, "deletes the value \"Name\""},
        {"a continuation at the end", RegFile(header + key + "\"Name\"=hex(1):41,00,\\"), kExitUsage,
         ": line 6 ends in a backslash, which goes on in the next line, but the file ends there"},
        {"bad hex", RegFile(header + key + "\"Name\"=hex(1):4g,00\r\n"), kExitUsage,
         "hex data that is not bytes of two hexadecimal digits"},
        {"an unclosed text", RegFile(header + key + "\"Name\"=\"open\r\n"), kExitUsage,
         "a text that does not end with its quote"},
        {"an unknown escape", RegFile(header + key + "\"Name\"=\"a\\tb\"\r\n"), kExitUsage, "holds the escape \\t"},
        {"a value twice", RegFile(header + key + "\"Name\"=\"a\"\r\n\"NAME\"=\"b\"\r\n"), kExitUsage,
         ": line 7 gives the value \"NAME\" a second time"},
        {"a key twice", RegFile(header + key + "\"Name\"=\"a\"\r\n[" + kMainKey + "\\1]\r\n"), kExitUsage,
         "a second time (line 5 gave it first)"},
        {"a gap", RegFile(header + key + "\"Name\"=\"a\"\r\n[" + kMainKey + "\\3]\r\n\"Name\"=\"c\"\r\n"), kExitUsage,
         "holds what no clean list holds: "},
        {"an entry without a Name", RegFile(header + key + "\"TAG\"=\"t\"\r\n"), kExitUsage,
         "holds what no clean list holds: "},
        {"a gap, and what shows it all", RegFile(header + key + "\"Name\"=\"a\"\r\n[" + kMainKey + "\\3]\r\n\"Name\"=\"c\"\r\n"),
         kExitUsage, "; nothing was changed; 'favo check "},
        {"a number where a text goes", RegFile(header + key + "\"Name\"=dword:00000001\r\n"), kExitUsage,
         "holds what no clean list holds: "},
        {"150 entries", RegFile(many), kExitListFull, "holds 150 entries, and a list takes 99 at most"},
        {"2,000 keys", RegFile(wide), kExitUsage, "holds more than 1000 keys"},
    };
    // Taken once, after the entry was added, and compared after each import, so a change is
    // reported under the case that made it.
    const std::string before = Everything();
    std::wstring file = TestFilePath(L"hostile.reg");
    for (const auto& c : cases) {
        WriteTestFile(file, c.bytes);
        FavoRun run = RunFavo(L"import main \"" + file + L"\"");
        EXPECT_EQ(run.code, c.code) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find("nothing was changed"), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(Everything(), before) << c.what;
        // check refuses what cannot be read, and names what a clean list would not hold.
        FavoRun checked = RunFavo(L"check \"" + file + L"\"");
        // Compares two truth values: exit code 0 must come exactly where checkClean is set.
        // Refusing an unreadable file and finding problems in a readable one both count as not
        // clean.
        EXPECT_EQ(checked.code == 0, c.checkClean) << c.what << ": " << checked.out << checked.err;
    }
    // A huge file is refused from its size, never read.
    HANDLE huge = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(huge, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size;
    // 3 * 2^30 is 3221225472, the number in the message below. It is past the range of a signed
    // 32-bit integer, so the ll is needed here, and a size cut down to such an integer would turn
    // negative.
    size.QuadPart = 3ll << 30;
    SetFilePointerEx(huge, size, nullptr, FILE_BEGIN);
    // Moves the end of the file to the pointer set above, so the file gets its size without 3 GB
    // being written by the test.
    SetEndOfFile(huge);
    CloseHandle(huge);
    FavoRun run = RunFavo(L"import main \"" + file + L"\"");
    EXPECT_EQ(run.code, static_cast<DWORD>(kExitUsage)) << run.err;
    EXPECT_NE(run.err.find("3221225472 bytes long, more than a .reg file of a list takes"), std::string::npos) << run.err;
    EXPECT_EQ(Everything(), before);
    // Deleted at once, so that 3 GB do not stay on the disk after the test.
    DeleteFileW(file.c_str());
}

// The file has entry keys 1 and 3. Two entries should be numbered 1 and 2, so 2 is missing and 3
// lies beyond the count; Extra is not one of an entry's own values. That makes the three kinds
// expected below.
TEST_F(FavoReg, CheckNamesWhatAFileHoldsBesideACleanList)
{
    std::wstring file = TestFilePath(L"damaged.reg");
    WriteTestFile(file, RegFile("Windows Registry Editor Version 5.00\r\n\r\n[" + kMainKey + "\\1]\r\n\"Name\"=\"a\"\r\n"
                                "\"Extra\"=dword:00000001\r\n[" + kMainKey + "\\3]\r\n\"Name\"=\"c\"\r\n"));
    FavoRun run = RunFavo(L"check \"" + file + L"\" --json");
    // The code for problems found, which is not the one for a refused file; the report still comes
    // on standard output.
    EXPECT_EQ(run.code, 5u) << run.err;
    json report = json::parse(run.out, nullptr, false);
    EXPECT_EQ(report["file"], Utf8(file));
    EXPECT_EQ(report["list"], "main");
    EXPECT_EQ(report["clean"], false);
    std::vector<std::string> kinds;
    for (const json& finding : report["findings"]) kinds.push_back(finding["kind"]);
    // Sorted because the test does not fix the order of the findings; the expected kinds stand in
    // alphabetical order to match.
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<std::string>{"beyond-count", "foreign-value", "missing"})) << run.out;
    // The plain sentence goes to standard error, which leaves standard output as JSON that parses.
    EXPECT_NE(run.err.find("is not clean"), std::string::npos) << run.err;
}
}  // namespace
