// Runs favo.exe (next to the test program) in a child process with its standard streams
// on pipes, so that texts travel as UTF-16 on the command line and UTF-8 on the pipes,
// whatever the Linux shell's locale.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "favo_test_support.h"

struct FavoRun {
    DWORD code = static_cast<DWORD>(-1);
    std::string out;  // standard output, UTF-8
    std::string err;  // standard error, UTF-8
};

// The favo.exe that the tests run: the one beside the test program, or with FAVO_TEST_ARCH=x64
// set, the x64 build's.
std::wstring FavoUnderTest();

// Runs "favo ARGUMENTS" to its end, with standard input already at its end.
FavoRun RunFavo(const std::wstring& arguments);
// The same with `input` on standard input.
FavoRun RunFavoWithInput(const std::wstring& arguments, const std::string& input);
// The same with standard output written to the file at `path`, as `> path` would
// (Z:\dev\full under Wine is a disk that is always full); `out` stays empty.
FavoRun RunFavoWithOutputTo(const std::wstring& arguments, const std::wstring& path);

// A favo process that keeps running (favo ... --hold) until Finish closes its input.
class RunningFavo {
public:
    // `program` is favo.exe beside the test program unless another path is given; `output`
    // (inheritable) takes the place of the standard output pipe when given.
    explicit RunningFavo(const std::wstring& arguments, const std::wstring& program = L"", HANDLE output = nullptr);
    ~RunningFavo();
    // Writes to its standard input.
    void Send(const std::string& bytes);
    // Waits until standard error (or output) holds the text; false if the process ended first.
    bool WaitForErr(const std::string& text);
    bool WaitForOut(const std::string& text);
    // True once it has exited, or when it could not be started.
    bool HasEnded() const;
    // Ends its standard input and waits for it to exit.
    FavoRun Finish();
    // Ends it at once, as a kill would (its exit code is kKilledExitCode unless it had ended).
    static constexpr DWORD kKilledExitCode = 137;
    FavoRun Kill();

private:
    bool WaitFor(const std::string& text, bool errorStream);
    struct State;
    std::unique_ptr<State> state_;
};

// A path in a fresh folder of the temporary directory for the running test's files.
std::wstring TestFilePath(const std::wstring& name);
void WriteTestFile(const std::wstring& path, const std::string& bytes);
std::string ReadTestFile(const std::wstring& path);
// Deletes every backup favo saved in the backup folder and, as older favos did, in the
// temporary folder (favo-LIST-WHAT-TIME.json, of whichever command): a test that counts them
// starts from none, whatever an earlier test left, and tests leave nothing behind.
void DeleteKeptBackups();
// The temporary folder of the tests' user, with its closing backslash.
std::wstring TempFolder();
// An environment variable's value as UTF-8; "" when it is not set (or longer than a path).
std::string Environment(const wchar_t* name);
// Where favo keeps its backups: Quentil\Backups in the user's local application data, with
// its closing backslash (looked up here on its own, not as favo does).
std::wstring KeptBackupFolder();

// The fixture of favo's tests: each starts and ends with no lists, no lock and no backups.
class FavoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetFavoState();
        DeleteKeptBackups();
    }
    void TearDown() override
    {
        ResetFavoState();
        DeleteKeptBackups();
    }
};

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);
