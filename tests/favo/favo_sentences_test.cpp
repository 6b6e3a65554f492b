// Values taken as given and messages that are sentences: "/?" as an option's value, the
// parser's refusals and Windows' failures in words, a prune that looks that each file is gone,
// and favo lock naming who holds the lock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "favo_lists.h"

namespace {

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class FavoSentences : public FavoTest {};

// An option that needs a value takes the next word even if it is "/?"; in other places the same
// word asks for help.
TEST_F(FavoSentences, SlashQuestionMarkAsAValueIsStoredAsGiven)
{
    FavoRun added = RunFavo(L"add main --name /? --cabi-path /? --path /? --url /? --tag /?");
    EXPECT_EQ(added.code, 0u) << added.out << added.err;
    EXPECT_EQ(ListJson(L"main"), json::array({Entry(1, "/?", "/?", "/?", "/?", "/?")}));
    // B becomes entry 2, so set is tried on an entry whose name is not yet "/?", while entry 1
    // keeps what add stored.
    ASSERT_EQ(RunFavo(L"add main --name B").code, 0u);
    FavoRun set = RunFavo(L"set main 2 --name /? --cabi-path /? --path /? --url /? --tag /?");
    EXPECT_EQ(set.code, 0u) << set.err;
    EXPECT_EQ(ListJson(L"main")[1], Entry(2, "/?", "/?", "/?", "/?", "/?"));

    // Anywhere else it asks for help, and nothing is done.
    std::string before = Everything();
    // "add main --name x /?" would be a complete command without its last word, so the unchanged
    // state shows that help wins over the work.
    for (const wchar_t* help : {L"/?", L"add /?", L"add main /?", L"add main --name x /?", L"set main 1 /?"}) {
        FavoRun run = RunFavo(help);
        EXPECT_EQ(run.code, 0u) << Utf8(help) << ": " << run.err;
        EXPECT_TRUE(Has(run.out, "Usage:")) << Utf8(help) << ": " << run.out;
        EXPECT_EQ(Everything(), before) << Utf8(help);
    }
}

TEST_F(FavoSentences, TheParsersRefusalsAreSentences)
{
    // Each sentence is searched for as a part of standard error. Where it holds a line break, the
    // hint must follow the refusal directly. MAIN and Other also show that list names are matched
    // by case.
    const struct {
        const wchar_t* command;
        const char* sentence;
    } cases[] = {
        {L"list MAIN", "favo: LIST is main (or 1) or other (or 2), not \"MAIN\".\nRun 'favo help list' for what it takes."},
        {L"copy main Other", "favo: TO is main (or 1) or other (or 2), not \"Other\"."},
        {L"add main --name a --name b", "favo: --name was given 2 times; give it once.\nRun 'favo help add'"},
        {L"add main", "favo: --name is required."},
        {L"list", "favo: LIST is missing: give main (or 1) or other (or 2)."},
        {L"set main 1 --tag", "favo: --tag needs a value: give --tag VALUE (--tag= gives the empty text)."},
        {L"backups --wait 3", "favo: --wait works only with --prune."},
        {L"backups --json --prune 3", "favo: --json cannot be given together with --prune."},
        {L"export main NUL", "names the Windows device NUL, not a file"},
    };
    for (const auto& c : cases) {
        FavoRun run = RunFavo(c.command);
        EXPECT_EQ(run.code, static_cast<DWORD>(kExitUsage)) << Utf8(c.command);
        EXPECT_TRUE(Has(run.err, c.sentence)) << Utf8(c.command) << ": " << run.err;
        // Fragments of the parser's own wording, none of which may show through in a refusal.
        for (const char* parserWords : {"Run with --help", "At Most", "not in {", "required but received", "FILE: "})
            EXPECT_FALSE(Has(run.err, parserWords)) << Utf8(c.command) << ": " << run.err;
    }
}

TEST_F(FavoSentences, WindowsFailuresAreWordsNotNumbers)
{
    // A file where the backup folder should be.
    AddDirect(FAVO_LIST_MAIN, {{L"A"}});
    std::wstring folder = KeptBackupFolder();
    folder.pop_back();
    // RemoveDirectoryW removes only an empty folder; SetUp has already deleted the favo-*.json
    // files in it. If there is no folder, the call just fails.
    RemoveDirectoryW(folder.c_str());
    WriteTestFile(folder, "not a folder");
    FavoRun set = RunFavo(L"set main 1 --tag t");
    // Taken away right after the run, so that later tests can have the backup folder under this
    // name again.
    DeleteFileW(folder.c_str());
    EXPECT_EQ(set.code, static_cast<DWORD>(kExitUsage)) << set.err;
    EXPECT_TRUE(Has(set.err, "a file of that name is there, where favo keeps its backups")) << set.err;

    // A reader that closed its end of the pipe before favo wrote.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    ASSERT_TRUE(CreatePipe(&read, &write, &inherit, 0));
    // Closed before favo starts, because this end is inheritable too: a copy in the child would
    // keep a reader on the pipe, and the write would not fail.
    CloseHandle(read);
    RunningFavo lister(L"list main", L"", write);
    // The child has inherited its own copy, so the test's handle is no longer needed.
    CloseHandle(write);
    FavoRun closed = lister.Finish();
    EXPECT_EQ(closed.code, static_cast<DWORD>(kExitFailed)) << closed.err;
    EXPECT_TRUE(Has(closed.err, "could not write to standard output (the program reading it has stopped)"))
        << closed.err;

    // A JSON key holding a NUL is shown whole, escaped.
    std::wstring file = TestFilePath(L"nul-key.json");
    WriteTestFile(file, "[{\"na\\u0000me\": \"x\"}]");
    FavoRun imported = RunFavo(L"import main \"" + file + L"\"");
    EXPECT_EQ(imported.code, static_cast<DWORD>(kExitUsage));
    EXPECT_TRUE(Has(imported.err, "has the unknown key \"na\\u0000me\" (known: number, name, cabiPath, path, url, "
                                  "tag); nothing was changed")) << imported.err;

    // The three failures above are checked together: none may fall back on a bare error number.
    for (const FavoRun* run : {&set, &closed, &imported})
        EXPECT_FALSE(Has(run->err, "Windows error") || Has(run->err, "error 183") || Has(run->err, "error 233"))
            << run->err;
}

TEST_F(FavoSentences, PruneLooksThatEachFileIsGoneAndSaysWhyNot)
{
    AddDirect(FAVO_LIST_MAIN, {{L"A"}});
    // Each of the two edits saves a backup of the list as it was, which makes the two files
    // counted below.
    ASSERT_EQ(RunFavo(L"set main 1 --tag t").code, 0u);
    ASSERT_EQ(RunFavo(L"set main 1 --tag u").code, 0u);
    std::vector<std::string> files;
    for (const json& backup : json::parse(RunFavo(L"backups --json").out)) files.push_back(backup["file"]);
    // An assertion, because files[0] and files[1] are used from here on.
    ASSERT_EQ(files.size(), 2u);
    std::wstring readOnly = Wide(files[0]);
    // Windows refuses to delete a read-only file, so exactly one of the two deletions fails.
    ASSERT_TRUE(SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));

    // Keeping 0 backups asks for both files to go. The failure on one must not stop the other from
    // being deleted, and the exit code still reports it.
    FavoRun prune = RunFavo(L"backups --prune 0");
    EXPECT_EQ(prune.code, static_cast<DWORD>(kExitFailed)) << prune.out << prune.err;
    EXPECT_TRUE(Has(prune.err, "could not delete " + files[0] + " (it is read-only")) << prune.err;
    // The reason must fit this file: it is read-only, not in use.
    EXPECT_FALSE(Has(prune.err, "open in another program")) << prune.err;
    EXPECT_TRUE(Has(prune.out, "Deleted 1 backup")) << prune.out;
    EXPECT_NE(GetFileAttributesW(readOnly.c_str()), INVALID_FILE_ATTRIBUTES) << "still there, as it says";
    EXPECT_EQ(GetFileAttributesW(Wide(files[1]).c_str()), INVALID_FILE_ATTRIBUTES);
    // Made writable again so that TearDown can delete it; otherwise it would be left for the next
    // test to count.
    SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FavoSentences, LockNamesTheHolder)
{
    RunningFavo holder(L"lock --hold");
    // Waits for the holder's own message; without it the next command could run first and find the
    // lock free.
    ASSERT_TRUE(holder.WaitForOut("Took the write lock")) << "the holder did not take the lock";
    FavoRun text = RunFavo(L"lock");
    EXPECT_EQ(text.code, static_cast<DWORD>(kExitLockHeld));
    // Checked in two parts because the process number between them differs from run to run.
    EXPECT_TRUE(Has(text.err, "the write lock is held by favo (process ") && Has(text.err, "): lock --hold"))
        << text.err;
    FavoRun report = RunFavo(L"lock --json");
    EXPECT_EQ(report.code, static_cast<DWORD>(kExitLockHeld));
    // The false makes bad JSON give a discarded value here instead of an exception from parse.
    json held = json::parse(report.out, nullptr, false);
    EXPECT_EQ(held["lock"], "held") << report.out;
    EXPECT_TRUE(held["holder"].is_string() && Has(held["holder"].get<std::string>(), "lock --hold")) << report.out;
    // Finish closes the holder's input and returns after it has exited, so the lock must be free
    // for the last command.
    EXPECT_EQ(holder.Finish().code, 0u);
    EXPECT_EQ(RunFavo(L"lock --json").out, "{\"lock\":\"free\"}\n");
}

}  // namespace
