// favo's sharp edges, each shown gone: numbers are decimal, a word beginning with / is a
// path, unknown commands are named, clearing an empty list succeeds, and favo lock looks
// at the lock without taking it.
#include <gtest/gtest.h>

#include <aclapi.h>

#include <string>
#include <vector>

#include "favo_lists.h"

namespace {

// The tests open and create this object themselves, so it must be the very name favo looks up:
// LockObjectThatRefusesAccessReadsAsHeld makes a mutex under it and expects favo to answer "held".
constexpr char kLockObjectName[] = "Global\\ZOLB_QUENTIL_LOCK";

class FavoFixes : public FavoTest {};

TEST_F(FavoFixes, EntryNumbersAreDecimalOnly)
{
    // Twelve entries, each named after its own number, so that both readings of 010 hit an
    // existing entry: decimal removes "10", octal would remove "8", and the names left over tell
    // which it was.
    std::vector<Texts> twelve;
    for (const wchar_t* name : {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"10", L"11", L"12"})
        twelve.push_back({name});
    AddDirect(FAVO_LIST_MAIN, twelve);

    // 010 is ten, not eight (octal).
    FavoRun run = RunFavo(L"remove main 010");
    EXPECT_EQ(run.code, 0u) << run.err;
    EXPECT_NE(run.out.find("Removed entry 10 (\"10\")"), std::string::npos) << run.out;
    json names = json::array();
    for (const json& entry : ListJson(L"main")) names.push_back(entry["name"]);
    EXPECT_EQ(names, json({"1", "2", "3", "4", "5", "6", "7", "8", "9", "11", "12"}));

    // Taken after the removal, with eleven entries left. Entry 3 exists, so a lenient reading of
    // 0x3, 3.0, +3 or 3e0 would find a target and change the list; 0 and 100 lie just outside the
    // range, and the last word is too large for 32 bits.
    std::string before = Everything();
    for (const wchar_t* word : {L"0x3", L"3.0", L"+3", L"-1", L"3e0", L"0", L"100", L"99999999999999"}) {
        // For move the word is the destination and the source 1 is valid, so a refusal can come
        // from the word alone. Show would change nothing even if it took the word; there the exit
        // code is what tells.
        for (const std::wstring& command : {L"remove main " + std::wstring(word), L"show main " + std::wstring(word),
                                            L"set main " + std::wstring(word) + L" --tag t",
                                            L"move main 1 " + std::wstring(word)}) {
            FavoRun refused = RunFavo(command);
            EXPECT_EQ(refused.code, static_cast<DWORD>(kExitUsage)) << Utf8(command);
            EXPECT_FALSE(refused.err.empty()) << Utf8(command);
            EXPECT_EQ(Everything(), before) << Utf8(command);
        }
    }
    FavoRun hex = RunFavo(L"remove main 0x3");
    EXPECT_NE(hex.err.find("decimal number from 1 to 99, not \"0x3\""), std::string::npos) << hex.err;
    // Apart from the wait the command is a valid add: were 0x10 read as 16, an entry x would
    // appear and the last comparison with the earlier state would fail.
    FavoRun wait = RunFavo(L"add main --name x --wait 0x10");
    EXPECT_EQ(wait.code, static_cast<DWORD>(kExitUsage));
    EXPECT_NE(wait.err.find("--wait must be a decimal number"), std::string::npos) << wait.err;
    EXPECT_EQ(Everything(), before);
}

// The current directory as Wine's Z: drive gives it, as a Unix path; empty elsewhere.
std::wstring CurrentDirectoryAsUnixPath()
{
    wchar_t directory[MAX_PATH];
    DWORD length = GetCurrentDirectoryW(MAX_PATH, directory);
    // GetCurrentDirectoryW returns 0 on failure, so the length is tested first and the letters of
    // an unfilled buffer are not looked at.
    if (length < 3 || (directory[0] != L'Z' && directory[0] != L'z') || directory[1] != L':') return L"";
    // Starting at index 2 drops the drive and its colon and keeps the separator: Z:\home\t becomes
    // \home\t here and /home/t after the loop.
    std::wstring path(directory + 2, directory + length);
    for (wchar_t& c : path)
        if (c == L'\\') c = L'/';
    return path;
}

TEST_F(FavoFixes, WordsBeginningWithASlashArePathsAndValues)
{
    std::wstring folder = CurrentDirectoryAsUnixPath();
    if (folder.empty()) GTEST_SKIP() << "the current directory is not on Wine's Z: drive";
    // The first entry also carries a stored text with a leading slash, which has to come through
    // the export and the import unchanged.
    AddDirect(FAVO_LIST_MAIN, {{L"A", L"/c/a"}, {L"B"}});
    std::wstring file = folder + L"/favo-slash-path.json";
    // The same file in two spellings: the one beginning with a slash goes to favo, the one with
    // the drive to the test's own file calls.
    std::wstring windowsFile = L"Z:" + file;
    // Export without --force refuses an existing file, so a copy left by an interrupted run would
    // make the first command below fail.
    DeleteFileW(windowsFile.c_str());

    FavoRun exported = RunFavo(L"export main " + file);
    EXPECT_EQ(exported.code, 0u) << exported.err;
    EXPECT_EQ(ReadTestFile(windowsFile), RunFavo(L"export main").out);
    FavoRun imported = RunFavo(L"import other " + file);
    EXPECT_EQ(imported.code, 0u) << imported.err;
    EXPECT_EQ(ListJson(L"other"), ListJson(L"main"));
    DeleteFileW(windowsFile.c_str());

    // So does the backup that repair --restore reads.
    RawDeleteTree(std::string(kMainListPath) + "\\1");
    // The state to be restored is the damaged one, B at 2 with no entry 1, and not the list as
    // repair leaves it.
    std::string damaged = Everything();
    FavoRun repaired = RunFavo(L"repair main");
    ASSERT_EQ(repaired.code, 0u) << repaired.err;
    std::wstring backup = Wide(PathAfter(repaired.out, "--restore \""));
    ASSERT_TRUE(CopyFileW(backup.c_str(), windowsFile.c_str(), FALSE)) << repaired.out;
    // With the original backup gone, the restore can succeed only by reading the copy named by the
    // slash path.
    DeleteFileW(backup.c_str());
    FavoRun restored = RunFavo(L"repair main --restore " + file);
    EXPECT_EQ(restored.code, 0u) << restored.err;
    EXPECT_EQ(Everything(), damaged);
    DeleteFileW(windowsFile.c_str());

    // A value may begin with a slash too.
    FavoRun added = RunFavo(L"add other --name /slash --path /srv/lists --tag /?x");
    EXPECT_EQ(added.code, 0u) << added.err;
    // The import put two entries into this list, so the new one is number 3, at index 2 of the
    // JSON array. Its tag begins with the help word /? and is still stored as a value.
    EXPECT_EQ(ListJson(L"other")[2], Entry(3, "/slash", nullptr, "/srv/lists", nullptr, "/?x"));
    // Only /? itself asks for help.
    for (const wchar_t* help : {L"/?", L"export /?", L"import main /?"}) {
        // The help word wins wherever it stands: export lacks its list here, and in the import it
        // takes the place of the file name, yet both exit with 0.
        FavoRun run = RunFavo(help);
        EXPECT_EQ(run.code, 0u) << Utf8(help);
        EXPECT_NE(run.out.find("Usage: favo"), std::string::npos) << Utf8(help) << ": " << run.out;
    }
}

TEST_F(FavoFixes, UnknownCommandsAreNamedAndHelpIsACommand)
{
    // The whole list is compared as one text, order and final period included, so a command added
    // to favo or moved in its message has to be changed here too.
    const char* commands = "count, list, export, show, add, set, move, remove, clear, import, copy, lock, check, "
                           "repair, backups, watch.";
    // "help foo" must name foo and not help, and "Add" shows that the case of a command counts.
    for (const wchar_t* line : {L"foo", L"help foo", L"Add main --name x"}) {
        FavoRun run = RunFavo(line);
        EXPECT_EQ(run.code, static_cast<DWORD>(kExitUsage)) << Utf8(line);
        // Cuts out the word favo should name. rfind with position 0 matches at the start only:
        // "help foo" loses five characters and leaves "foo"; "Add main --name x" keeps its start
        // and is cut at the first space to "Add". Without a space, find gives npos and the whole
        // word stays.
        std::string word = Utf8(line).substr(Utf8(line).rfind("help ", 0) == 0 ? 5 : 0);
        word = word.substr(0, word.find(' '));
        EXPECT_NE(run.err.find("\"" + word + "\" is not a favo command"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(commands), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("subcommand is required"), std::string::npos) << run.err;
    }
    FavoRun none = RunFavo(L"");
    EXPECT_EQ(none.code, static_cast<DWORD>(kExitUsage));
    EXPECT_NE(none.err.find(commands), std::string::npos) << none.err;

    FavoRun help = RunFavo(L"help");
    EXPECT_EQ(help.code, 0u) << help.err;
    EXPECT_EQ(help.out, RunFavo(L"--help").out);
    EXPECT_EQ(help.out, RunFavo(L"/?").out);
    FavoRun helpAdd = RunFavo(L"help add");
    EXPECT_EQ(helpAdd.code, 0u);
    EXPECT_EQ(helpAdd.out, RunFavo(L"add --help").out);
    EXPECT_NE(helpAdd.out.find("Usage: favo add"), std::string::npos) << helpAdd.out;
}

// "1.0.0" from the file's fixed version information.
std::string VersionOf(const std::wstring& file)
{
    DWORD ignored = 0, size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    std::vector<BYTE> data(size);
    void* fixed = nullptr;
    UINT length = 0;
    // The size is tested first, so an empty buffer is not handed to the version calls. The block
    // named by a single backslash is the root one, which holds the VS_FIXEDFILEINFO; fixed then
    // points into data and is valid only as long as data lives.
    if (!size || !GetFileVersionInfoW(file.c_str(), 0, size, data.data()) ||
        !VerQueryValueW(data.data(), L"\\", &fixed, &length))
        return "(none)";
    auto* info = static_cast<VS_FIXEDFILEINFO*>(fixed);
    // Each DWORD packs two numbers of 16 bits: 0x00010002 and 0x00030004 give "1.2.3". The fourth
    // number, the low half of dwFileVersionLS, is left out.
    return std::to_string(HIWORD(info->dwFileVersionMS)) + "." + std::to_string(LOWORD(info->dwFileVersionMS)) +
           "." + std::to_string(HIWORD(info->dwFileVersionLS));
}

TEST_F(FavoFixes, VersionNamesFavoAndTheLoadedLibrary)
{
    FavoRun run = RunFavo(L"--version");
    EXPECT_EQ(run.code, 0u) << run.err;
    std::wstring dir = ProgramDir();
    EXPECT_EQ(run.out, "favo " + VersionOf(dir + L"\\favo.exe") + " (" + Utf8(dir) + "\\favo.exe)\n" +
                           "Quentil.dll " + VersionOf(dir + L"\\Quentil.dll") + " (" + Utf8(dir) + "\\Quentil.dll)\n");
    // The expected text above is built with VersionOf as well, so this makes sure that it held a
    // real version of the library.
    EXPECT_NE(VersionOf(dir + L"\\Quentil.dll"), "(none)");
    EXPECT_EQ(RunFavo(L"--version extra").code, static_cast<DWORD>(kExitUsage));
}

TEST_F(FavoFixes, ClearingAnEmptyOrMissingListSucceeds)
{
    // Main stands for the list whose key does not exist and other for the one whose key is empty,
    // so this must hold before the loop or the first case is not tested.
    ASSERT_FALSE(RawKeyExists(kMainListPath));
    RawCreateKey(kOtherListPath);  // there, but without entries
    for (const wchar_t* list : {L"main", L"other"}) {
        FavoRun run = RunFavo(std::wstring(L"clear ") + list);
        EXPECT_EQ(run.code, 0u) << run.err;
        EXPECT_EQ(run.out, "List " + Utf8(list) + " is already empty.\n");
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(FavoFixes, ListAndClearPointToCheckForEntriesTheyCannotReach)
{
    AddDirect(FAVO_LIST_MAIN, {{L"A"}, {L"B"}, {L"C"}});
    RawDeleteTree(std::string(kMainListPath) + "\\1");  // a foreign delete: B and C remain
    FavoRun list = RunFavo(L"list main");
    EXPECT_EQ(list.code, 0u);
    EXPECT_NE(list.err.find("entry 1 of list main cannot be read"), std::string::npos) << list.err;
    EXPECT_NE(list.err.find("favo check main"), std::string::npos) << list.err;

    RawCreateKey(std::string(kMainListPath) + "\\2\\child");  // an entry clear cannot delete
    FavoRun clear = RunFavo(L"clear main");
    EXPECT_EQ(clear.code, static_cast<DWORD>(kExitUsage)) << "refused before deleting anything";
    EXPECT_NE(clear.err.find("favo check main"), std::string::npos) << clear.err;
    FavoRun show = RunFavo(L"show main 1");
    // Show ends as a failure where clear ended as a usage error: the two exit codes differ, though
    // both messages send the user to the same check.
    EXPECT_EQ(show.code, static_cast<DWORD>(kExitFailed)) << show.err;
    EXPECT_NE(show.err.find("favo check main"), std::string::npos) << show.err;
}

// --- favo lock ---------------------------------------------------------------------------

bool LockObjectExists()
{
    HANDLE object = OpenMutexA(SYNCHRONIZE, FALSE, kLockObjectName);
    if (object) CloseHandle(object);
    // A refused open still proves that the object exists. GetLastError is read only when the open
    // gave no handle, so the CloseHandle above cannot have overwritten the error. The closed
    // handle serves merely as a flag here.
    return object || GetLastError() == ERROR_ACCESS_DENIED;
}

TEST_F(FavoFixes, LockReportsFreeAndHeldWithoutTakingTheLock)
{
    ASSERT_FALSE(LockObjectExists());
    FavoRun free = RunFavo(L"lock");
    EXPECT_EQ(free.code, 0u) << free.err;
    EXPECT_EQ(free.out, "The write lock is free: no program holds it.\n");
    EXPECT_EQ(RunFavo(L"lock --json").out, "{\"lock\":\"free\"}\n");
    EXPECT_FALSE(LockObjectExists());

    ASSERT_EQ(LockFavoData(), 1);
    FavoRun held = RunFavo(L"lock");
    EXPECT_EQ(held.code, static_cast<DWORD>(kExitLockHeld));
    EXPECT_NE(held.err.find("held by another program"), std::string::npos) << held.err;
    FavoRun heldJson = RunFavo(L"lock --json");
    EXPECT_EQ(heldJson.code, static_cast<DWORD>(kExitLockHeld));
    // With --json the answer goes to standard output even when the lock is held, while the plain
    // wording above goes to standard error; the exit code is the same for both.
    EXPECT_EQ(heldJson.out, "{\"lock\":\"held\"}\n");
    // Looking left the lock as it was: still ours, and given back it is free for anyone.
    EXPECT_EQ(LockFavoData(), 0) << "this process still holds it";
    ASSERT_NE(UnLockFavoData(), 0);
    // A named object disappears with its last handle, so finding none after the unlock shows that
    // neither this process nor favo still has one open.
    EXPECT_FALSE(LockObjectExists()) << "favo kept no handle to the object";
}

// A desktop's programs hold thousands of named objects beside the lock's: favo lock tells it
// right among them, in the time of one look (once it took seconds).
TEST_F(FavoFixes, LockIsToldRightAmongThousandsOfNamedObjects)
{
    std::vector<HANDLE> others;
    for (int i = 0; i < 5000; ++i) {
        // Even numbers get the lock's own name with a suffix, such as ZOLB_QUENTIL_LOCK_0, so a
        // lookup that compared only the beginning of a name would report the lock as held in the
        // free rounds.
        std::wstring name = (i % 2 ? L"Global\\favo-test-other-" : L"Global\\ZOLB_QUENTIL_LOCK_") + std::to_wstring(i);
        // The handles are kept open until the end of the test, since each event would vanish as
        // soon as its last handle was closed.
        others.push_back(CreateEventW(nullptr, TRUE, FALSE, name.c_str()));
        ASSERT_TRUE(others.back()) << i << ": " << GetLastError();
    }
    // The second free round shows that the answer follows the lock back after its release.
    for (bool held : {false, true, false}) {
        SCOPED_TRACE(held ? "held" : "free");
        if (held) ASSERT_EQ(LockFavoData(), 1);
        FavoRun run = RunFavo(L"lock --json");
        EXPECT_EQ(run.code, static_cast<DWORD>(held ? kExitLockHeld : 0)) << run.err;
        EXPECT_EQ(run.out, held ? "{\"lock\":\"held\"}\n" : "{\"lock\":\"free\"}\n");
        if (held) ASSERT_NE(UnLockFavoData(), 0);
    }
    for (HANDLE other : others) CloseHandle(other);
}

// favo.exe copied beside the stand-in Quentil.dll, which reports what favo calls.
std::wstring SpiedFavo()
{
    // Windows looks for a program's DLLs in the program's own folder first, so this copy picks up
    // the library lying beside it. A leftover copy is overwritten; the caller deletes the new one.
    // EXPECT_TRUE is used because gtest's ASSERT macros cannot stand in a function that returns a
    // value.
    std::wstring spied = ProgramDir() + L"\\lock_spy\\favo.exe";
    EXPECT_TRUE(CopyFileW((ProgramDir() + L"\\favo.exe").c_str(), spied.c_str(), FALSE)) << GetLastError();
    return spied;
}

// Any handle to the lock's object keeps every taker out while it is open, so favo only looks
// the name up in the object directory.
TEST_F(FavoFixes, LockLooksWithoutOpeningTheLockObject)
{
    std::wstring spied = SpiedFavo();
    // favo loads no Quentil.dll to look; the hook has it load the spy first, as before.
    SetEnvironmentVariableW(L"FAVO_LOAD_LIBRARY_AT_START", L"1");
    for (bool held : {false, true}) {
        if (held) ASSERT_EQ(LockFavoData(), 1);
        RunningFavo favo(L"lock", spied);
        FavoRun run = favo.Finish();
        EXPECT_EQ(run.code, static_cast<DWORD>(held ? kExitLockHeld : 0)) << run.err;
        // This check gives the three below their meaning: with no spy output at all they would
        // pass too, as they only look for texts that are absent.
        EXPECT_NE(run.err.find("spy: NtOpenDirectoryObject \\BaseNamedObjects"), std::string::npos)
            << "the spy sees favo's calls: " << run.err;
        EXPECT_EQ(run.err.find("spy: OpenMutexA"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("spy: LockFavoData"), std::string::npos) << run.err;
        // Without the final letter the search catches both CreateMutexA and CreateMutexW.
        EXPECT_EQ(run.err.find("spy: CreateMutex"), std::string::npos) << run.err;
        if (held) ASSERT_NE(UnLockFavoData(), 0);
    }
    // Child processes inherit the variable, so left set it would make later tests in this process
    // see the library loaded by commands that do without it.
    SetEnvironmentVariableW(L"FAVO_LOAD_LIBRARY_AT_START", nullptr);
    // The spy does catch the library's lock when favo is asked to take it.
    RunningFavo holder(L"lock --hold", spied);
    FavoRun hold = holder.Finish();
    EXPECT_EQ(hold.code, 0u) << hold.err;
    EXPECT_NE(hold.err.find("spy: LockFavoData"), std::string::npos) << hold.err;
    DeleteFileW(spied.c_str());
}

// The commands that only read need no Quentil.dll (nor the OLE Automation and window DLLs it
// brings): favo makes the library's read calls itself, and loads it only to change a list or
// take the lock.
TEST_F(FavoFixes, OnlyTheCommandsThatWriteLoadTheLibrary)
{
    std::wstring spied = SpiedFavo();
    std::wstring file = TestFilePath(L"out.json");
    const struct {
        const wchar_t* command;
        bool loads;
    } kCases[] = {
        {L"count main", false},       {L"list main --json", false},  {L"show main 1", false},
        {L"export other", false},     {L"check main", false},        {L"backups", false},
        {L"lock", false},             {L"add main --name X", true},  {L"clear other", true},
        {L"lock --hold", true},       {L"--version", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(Utf8(c.command));
        RunningFavo favo(c.command, spied);
        FavoRun run = favo.Finish();
        // Comparing with loads checks both directions, a load that should not happen and one that
        // should. The exit code is not judged: show main 1 asks for an entry that no row before it
        // has added.
        EXPECT_EQ(run.err.find("spy: loaded") != std::string::npos, c.loads) << run.err;
    }
    DeleteFileW(spied.c_str());
}

// favo alone in a folder reads the lists, and refuses every change in words, changing nothing.
TEST_F(FavoFixes, SaysSoWhenQuentilDllIsMissing)
{
    AddDirect(1, {{L"Alpha"}});
    std::string before = Everything();
    std::wstring alone = TestFilePath(L"alone");
    ASSERT_TRUE(CreateDirectoryW(alone.c_str(), nullptr)) << GetLastError();
    std::wstring favo = alone + L"\\favo.exe";
    ASSERT_TRUE(CopyFileW((ProgramDir() + L"\\favo.exe").c_str(), favo.c_str(), FALSE)) << GetLastError();
    EXPECT_EQ(RunningFavo(L"count main", favo).Finish().out, "1\n") << "reading needs no library";
    // lock --hold changes no list but takes the lock through the library, so it is refused like
    // the others.
    for (const wchar_t* command : {L"add main --name Bravo", L"clear main", L"lock --hold", L"remove main 1"}) {
        SCOPED_TRACE(Utf8(command));
        FavoRun run = RunningFavo(command, favo).Finish();
        EXPECT_EQ(run.code, static_cast<DWORD>(kExitFailed)) << run.err;
        EXPECT_NE(run.err.find("favo: Quentil.dll is missing beside favo.exe (" + Utf8(alone) + "\\Quentil.dll)"),
                  std::string::npos) << run.err;
        EXPECT_NE(run.err.find("nothing was changed"), std::string::npos) << run.err;
        EXPECT_EQ(Everything(), before);
    }
    // The version request still answers without the library, and says so on standard output, where
    // the refused commands use standard error.
    FavoRun version = RunningFavo(L"--version", favo).Finish();
    EXPECT_NE(version.out.find("Quentil.dll is missing beside favo.exe"), std::string::npos) << version.out;
    // The file goes first because RemoveDirectoryW removes only an empty folder; a folder left
    // behind would make CreateDirectoryW fail on the next run.
    DeleteFileW(favo.c_str());
    RemoveDirectoryW(alone.c_str());
}

TEST_F(FavoFixes, LockObjectThatRefusesAccessReadsAsHeld)
{
    // A holder running as another user: an object whose empty DACL grants no one anything.
    SECURITY_DESCRIPTOR descriptor;
    ASSERT_TRUE(InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION));
    ACL acl;
    ASSERT_TRUE(InitializeAcl(&acl, sizeof acl, ACL_REVISION));
    // The ACL is present but has no entries, which denies everyone. A null pointer in its place
    // would mean no DACL and grant everyone full access.
    ASSERT_TRUE(SetSecurityDescriptorDacl(&descriptor, TRUE, &acl, FALSE));
    SECURITY_ATTRIBUTES attributes = {sizeof attributes, &descriptor, FALSE};
    // The creator gets its handle whatever the descriptor says. The mutex is not owned by anyone
    // (FALSE), so favo has to answer "held" from the object's existence alone.
    HANDLE object = CreateMutexA(&attributes, FALSE, kLockObjectName);
    ASSERT_TRUE(object) << GetLastError();
    HANDLE opened = OpenMutexA(SYNCHRONIZE, FALSE, kLockObjectName);
    // Read at once, before another call can replace the error that tells a refusal from any other
    // failure.
    DWORD error = GetLastError();
    if (opened) {
        // GTEST_SKIP leaves the function, so both handles are closed first; an object left open
        // would make the lock read as held in later tests.
        CloseHandle(opened);
        CloseHandle(object);
        GTEST_SKIP() << "this Wine does not enforce a mutex's security";
    }
    ASSERT_EQ(error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    FavoRun run = RunFavo(L"lock --json");
    EXPECT_EQ(run.code, static_cast<DWORD>(kExitLockHeld)) << run.err;
    EXPECT_EQ(run.out, "{\"lock\":\"held\"}\n");
    CloseHandle(object);
    // Closing the last handle removed the object, and the lock reads as free again with no unlock
    // call.
    EXPECT_EQ(RunFavo(L"lock").code, 0u);
}

}  // namespace
