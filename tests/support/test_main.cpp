// The main of every test program: GoogleTest's, on a thread of its own. GoogleTest on Windows
// gives each thread that keeps values of its own (a SCOPED_TRACE does) a watcher thread, which
// waits for that thread to end. A process that ends with the watcher still waiting meets a race
// in Wine's end of a process, where now and then a thread's signal comes after its thread
// data went, and the process dies by SIGSEGV after every test passed. On a thread of its own,
// the tests' thread ends first, its watcher sees that and ends, and the process ends alone.
#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <vector>

namespace {
struct Arguments {
    int argc;
    char** argv;
    int result = 1;
};

DWORD WINAPI RunTests(void* parameter)
{
    auto* arguments = static_cast<Arguments*>(parameter);
    testing::InitGoogleTest(&arguments->argc, arguments->argv);
    arguments->result = RUN_ALL_TESTS();
    return 0;
}

// Every other thread of this process, to wait for.
std::vector<HANDLE> OtherThreads()
{
    std::vector<HANDLE> threads;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return threads;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != GetCurrentProcessId() || entry.th32ThreadID == GetCurrentThreadId()) continue;
        if (HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, entry.th32ThreadID)) threads.push_back(thread);
    }
    CloseHandle(snapshot);
    return threads;
}
}  // namespace

int main(int argc, char** argv)
{
    Arguments arguments{argc, argv};
    HANDLE tests = CreateThread(nullptr, 0, RunTests, &arguments, 0, nullptr);
    if (!tests) {
        RunTests(&arguments);  // no thread to be had: here, as GoogleTest's own main would
        return arguments.result;
    }
    WaitForSingleObject(tests, INFINITE);
    CloseHandle(tests);
    fflush(stdout);
    fflush(stderr);
    // The watchers end once they have seen the tests' thread end; a thread a test left running
    // is not waited for long.
    for (HANDLE thread : OtherThreads()) {
        WaitForSingleObject(thread, 10000);
        CloseHandle(thread);
    }
    return arguments.result;
}
