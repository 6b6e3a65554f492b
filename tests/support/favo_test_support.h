// Shared ground for the tests: raw registry access (the library's own calls are what is
// under test, so the tests look with their own), records that free what they hold, and
// the process's handle count.
#pragma once
#include <windows.h>
#include <oleauto.h>

#include <optional>
#include <string>
#include <vector>

#include "Quentil.h"

inline constexpr char kMainListPath[] = "Software\\Halvoreth\\FavoritesData\\MORVANE";
inline constexpr char kOtherListPath[] = "Software\\Halvoreth\\FavoritesData\\OTHER";
inline constexpr char kVendorPath[] = "Software\\Halvoreth";

// Deletes both lists (and everything below "Software\Halvoreth") and gives back the lock
// if this process holds it: every test starts from here.
void ResetFavoState();

// Gives list main's key the access list `sddl` ("D:P(A;;KR;;;WD)": read only); false when
// it could not.
bool SetMainListSecurity(const char* sddl);

struct RawValue {
    DWORD type;
    std::string data;  // the bytes exactly as stored
};

// Registry access below HKEY_CURRENT_USER, independent of the library.
bool RawKeyExists(const std::string& path);
void RawCreateKey(const std::string& path);
void RawDeleteTree(const std::string& path);
void RawSetValue(const std::string& path, const char* name, DWORD type, const std::string& data);
std::optional<RawValue> RawGetValue(const std::string& path, const char* name);
std::vector<std::string> RawValueNames(const std::string& path);
std::vector<std::string> RawSubKeyNames(const std::string& path);
// Every key and value below path, one line each, for "nothing else changed" checks.
std::string RawDump(const std::string& path);

// The other programs running in this prefix, "name (pid)" each: for a failure that another
// program's presence explains, such as a write lock found taken.
std::string OtherRunningPrograms();

// An SZ value's bytes as the library stores them: text plus one NUL.
inline RawValue SzValue(const std::string& text) { return RawValue{REG_SZ, text + '\0'}; }
bool operator==(const RawValue& a, const RawValue& b);

// A FavoRecord whose text slots start null and are cleared when it goes away.
struct OwnedRecord {
    FavoRecord record;
    OwnedRecord();
    ~OwnedRecord();
    OwnedRecord(const OwnedRecord&) = delete;
    OwnedRecord& operator=(const OwnedRecord&) = delete;
    FavoRecord* operator->() { return &record; }
    FavoRecord* get() { return &record; }
};

// Puts a fresh BSTR (or a null BSTR for nullptr) into the slot, freeing what it held.
void SetText(VARIANT& slot, const wchar_t* text);
void SetText(VARIANT& slot, const std::wstring& text);
void SetNull(VARIANT& slot);
// The slot's text, or nullopt when it is not a VT_BSTR slot.
std::optional<std::wstring> TextOf(const VARIANT& slot);

// Calls add(list) until the list holds FAVO_MAX_ENTRIES entries, but at most that many
// times: a library that refuses an add too early fails the caller's check at once instead
// of keeping it spinning. True when the list is full.
bool AddUntilFull(LONG list, void (*add)(LONG list));

// Number of handles this process has open, counted by the system.
size_t CountOwnHandles();

// Path of a file next to the running test program.
std::wstring ProgramDir();
// The folder of the other architecture's build of the test programs (x64 for an x86 test,
// x86 for an x64 one), and the name of each.
std::wstring OtherArchDir();
const char* ThisArchName();
const char* OtherArchName();

// How long a test waits for a child process, or for a word from it, before it fails: what
// takes a moment on a calm machine can take minutes on a busy one with two cores.
inline constexpr DWORD kChildWaitMs = 600000;

// CreateProcessW with the command line `line`, made once more (up to three tries) when Wine's
// start of the new process died before the program ran (ERROR_INTERNAL_ERROR, which heavy load
// now and then gives): such a start ran nothing of the program, so the next one tests the same.
BOOL StartTestProcess(std::wstring line, BOOL inheritHandles, DWORD flags, STARTUPINFOW& startup,
                      PROCESS_INFORMATION& process);

// A child process started from a command line; killed if still running, and its handles
// closed, when it goes away.
class ChildProcess {
public:
    explicit ChildProcess(const std::wstring& commandLine);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return started_; }
    HANDLE handle() const { return process_.hProcess; }
    // Waits for it to end and returns its exit code; kills it and returns -1 on time-out.
    DWORD Wait(DWORD timeoutMs = kChildWaitMs);
    // Its exit code so far (STILL_ACTIVE while it runs).
    DWORD ExitCode() const;
    void Kill();

private:
    PROCESS_INFORMATION process_ = {};
    bool started_ = false;
};

// Runs a program with a command line and returns its exit code (or -1 when it cannot start).
DWORD RunAndWait(const std::wstring& commandLine, DWORD timeoutMs = kChildWaitMs);

// lock_holder.exe of the folder given, started to hold the lock until it is told to let go
// (or the object goes away); constructed once it holds (or failed to take) the lock.
class HoldingChild {
public:
    HoldingChild(const std::wstring& programDir, const std::string& name);
    ~HoldingChild();
    HoldingChild(const HoldingChild&) = delete;
    HoldingChild& operator=(const HoldingChild&) = delete;

    bool started() const { return child_.started(); }
    // Lets it go and returns its exit code: 1 when it had taken the lock.
    DWORD Release();
    void Kill() { child_.Kill(); }

private:
    HANDLE ready_;
    HANDLE go_;
    ChildProcess child_;  // started after the events it signals and waits on
};
