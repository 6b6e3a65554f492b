#include "favo_test_support.h"

#include <cstdio>
#include <sddl.h>
#include <winternl.h>
#include <tlhelp32.h>

#include <memory>

namespace {
// Closes the key when it goes out of scope. A failed open leaves get() null, which callers that
// need to know must test for themselves.
class RawKey {
public:
    RawKey(const std::string& path, REGSAM access, bool create)
    {
        // With create set, missing parent keys are made as well, so tests can write to a deep path
        // in one step.
        LONG rc = create ? RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, access,
                                           nullptr, &key_, nullptr)
                         : RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, access, &key_);
        if (rc != ERROR_SUCCESS) key_ = nullptr;
    }
    ~RawKey()
    {
        if (key_) RegCloseKey(key_);
    }
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// Lists the values of a key before its subkeys and indents each level by two spaces. Data is
// written as decimal bytes, so terminators show: a REG_SZ "n" named Name gives "value Name type 1
// data 110,0,".
void DumpInto(const std::string& path, const std::string& indent, std::string& out)
{
    for (const std::string& name : RawValueNames(path)) {
        auto value = RawGetValue(path, name.c_str());
        if (!value) continue;  // deleted since it was listed, by a writer running meanwhile
        out += indent + "value " + name + " type " + std::to_string(value->type) + " data ";
        for (unsigned char c : value->data) out += std::to_string(c) + ",";
        out += "\n";
    }
    for (const std::string& sub : RawSubKeyNames(path)) {
        out += indent + "key " + sub + "\n";
        DumpInto(path + "\\" + sub, indent + "  ", out);
    }
}
}  // namespace

void ResetFavoState()
{
    // Repeats until the library reports nothing left to give back, so a lock taken several times
    // by a test is fully released.
    while (UnLockFavoData()) {
    }
    RawDeleteTree(kVendorPath);
}

bool RawKeyExists(const std::string& path)
{
    // The temporary lives to the end of the full expression, so the key is still open while get()
    // is compared.
    return RawKey(path, KEY_READ, false).get() != nullptr;
}

void RawCreateKey(const std::string& path)
{
    RawKey key(path, KEY_WRITE, true);
}

void RawDeleteTree(const std::string& path)
{
    RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
    // Removes the key itself in case it is still there after its contents went. Both results are
    // ignored, so deleting a path that does not exist is fine.
    RegDeleteKeyA(HKEY_CURRENT_USER, path.c_str());
}

// Creates the key if needed and stores exactly data.size() bytes. No NUL is added, so a terminator
// must be part of the data.
void RawSetValue(const std::string& path, const char* name, DWORD type, const std::string& data)
{
    RawKey key(path, KEY_WRITE, true);
    RegSetValueExA(key.get(), name, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                   static_cast<DWORD>(data.size()));
}

std::optional<RawValue> RawGetValue(const std::string& path, const char* name)
{
    RawKey key(path, KEY_READ, false);
    if (!key.get()) return std::nullopt;
    DWORD type = 0, size = 0;
    // The first query asks only for the size, the second fetches the data. If a writer enlarges
    // the value in between, the second one fails and the result is nullopt.
    if (RegQueryValueExA(key.get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::string data(size, '\0');
    if (RegQueryValueExA(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                         &size) != ERROR_SUCCESS)
        return std::nullopt;
    // The second query may have returned fewer bytes than the first announced; the rest would be
    // padding that was not stored.
    data.resize(size);
    return RawValue{type, data};
}

namespace {
// Names of a key's values or subkeys, in the registry's order; enumerate(key, i, name, size)
// is RegEnumValueA or RegEnumKeyExA with the other outputs left out.
template <typename Enumerate>
std::vector<std::string> EnumerateNames(const std::string& path, Enumerate enumerate)
{
    std::vector<std::string> names;
    RawKey key(path, KEY_READ, false);
    // A key that cannot be opened ends the loop before its first turn, so a missing key gives an
    // empty list.
    for (DWORD i = 0; key.get(); ++i) {
        char name[16384];
        // Must be set anew on each turn, because the call replaces it with the length of the name
        // it found.
        DWORD size = sizeof name;
        if (enumerate(key.get(), i, name, &size) != ERROR_SUCCESS) break;
        names.emplace_back(name, size);
    }
    return names;
}
}  // namespace

std::vector<std::string> RawValueNames(const std::string& path)
{
    return EnumerateNames(path, [](HKEY key, DWORD i, char* name, DWORD* size) {
        return RegEnumValueA(key, i, name, size, nullptr, nullptr, nullptr, nullptr);
    });
}

std::vector<std::string> RawSubKeyNames(const std::string& path)
{
    return EnumerateNames(path, [](HKEY key, DWORD i, char* name, DWORD* size) {
        return RegEnumKeyExA(key, i, name, size, nullptr, nullptr, nullptr, nullptr);
    });
}

std::string OtherRunningPrograms()
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return "(the programs cannot be listed)";
    std::string names;
    PROCESSENTRY32W entry = {};
    // Process32FirstW fails unless the size is filled in beforehand.
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == GetCurrentProcessId()) continue;
        // One UTF-16 unit takes at most three bytes in UTF-8, so the longest name fits.
        char name[MAX_PATH * 3] = "";
        WideCharToMultiByte(CP_UTF8, 0, entry.szExeFile, -1, name, sizeof(name), nullptr, nullptr);
        names += (names.empty() ? "" : ", ") + std::string(name) + " (" + std::to_string(entry.th32ProcessID) + ")";
    }
    CloseHandle(snapshot);
    return names.empty() ? "none" : names;
}

std::string RawDump(const std::string& path)
{
    // The first line tells a missing key from an empty one; neither adds lines of its own.
    std::string out = RawKeyExists(path) ? "exists\n" : "missing\n";
    DumpInto(path, "", out);
    return out;
}

bool operator==(const RawValue& a, const RawValue& b)
{
    return a.type == b.type && a.data == b.data;
}

OwnedRecord::OwnedRecord()
{
    ZeroMemory(&record, sizeof record);
    record.Number.vt = VT_I4;
    for (VARIANT* slot : {&record.Name, &record.CabiPath, &record.Path, &record.URL, &record.TAG})
        slot->vt = VT_NULL;
}

OwnedRecord::~OwnedRecord()
{
    // Slots that a test gave another type, such as a VT_I4 marker, are left alone. A string that
    // the library wrote into a slot is freed here like one from SetText.
    for (VARIANT* slot : {&record.Name, &record.CabiPath, &record.Path, &record.URL, &record.TAG})
        if (slot->vt == VT_BSTR) VariantClear(slot);
}

void SetText(VARIANT& slot, const wchar_t* text)
{
    if (slot.vt == VT_BSTR) VariantClear(&slot);
    slot.vt = VT_BSTR;
    // A null text gives a VT_BSTR slot with a null pointer, which differs from the VT_NULL of
    // SetNull and which TextOf reports as empty.
    slot.bstrVal = text ? SysAllocString(text) : nullptr;
}

void SetText(VARIANT& slot, const std::wstring& text)
{
    if (slot.vt == VT_BSTR) VariantClear(&slot);
    slot.vt = VT_BSTR;
    // Passing the length keeps NULs inside the text, where the overload above stops at the first
    // one.
    slot.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

void SetNull(VARIANT& slot)
{
    if (slot.vt == VT_BSTR) VariantClear(&slot);
    slot.vt = VT_NULL;
}

std::optional<std::wstring> TextOf(const VARIANT& slot)
{
    if (slot.vt != VT_BSTR) return std::nullopt;
    if (!slot.bstrVal) return std::wstring();
    return std::wstring(slot.bstrVal, SysStringLen(slot.bstrVal));
}

bool AddUntilFull(LONG list, void (*add)(LONG list))
{
    // The count ends the loop when the list is full, and adds ends it when adds are refused. A
    // list that is full already gets no call at all.
    for (int adds = 0; adds < FAVO_MAX_ENTRIES && GetFavoCount(list) < FAVO_MAX_ENTRIES; ++adds) add(list);
    return GetFavoCount(list) == FAVO_MAX_ENTRIES;
}

size_t CountOwnHandles()
{
    // Mirrors the layout in which the system returns its handle table. The pointer member makes an
    // entry larger in a 64-bit build, so the types must stay native.
    struct HandleEntry {
        USHORT processId;
        USHORT creatorBackTraceIndex;
        UCHAR objectType;
        UCHAR attributes;
        USHORT handle;
        PVOID object;
        ULONG grantedAccess;
    };
    struct HandleInformation {
        ULONG count;
        // Stands for as many entries as count says; they follow directly in the buffer.
        HandleEntry entries[1];
    };
    using QueryFn = NTSTATUS(WINAPI*)(ULONG, PVOID, ULONG, PULONG);
    static auto query = reinterpret_cast<QueryFn>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation"));
    const ULONG kSystemHandleInformation = 16;
    // The table covers the handles of all processes and its size is not known ahead, so the buffer
    // starts at 1 MiB and doubles, to 2, 4 and so on, until the query succeeds.
    std::vector<BYTE> buffer(1 << 20);
    for (;;) {
        ULONG needed = 0;
        NTSTATUS status = query(kSystemHandleInformation, buffer.data(),
                                static_cast<ULONG>(buffer.size()), &needed);
        if (status == 0) break;
        buffer.resize(buffer.size() * 2);
    }
    auto* info = reinterpret_cast<HandleInformation*>(buffer.data());
    const USHORT self = static_cast<USHORT>(GetCurrentProcessId());
    size_t count = 0;
    for (ULONG i = 0; i < info->count; ++i)
        if (info->entries[i].processId == self) ++count;
    return count;
}

std::wstring ProgramDir()
{
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path, length);
    // Cuts before the last separator, so C:\t\a.exe gives C:\t and callers add their own
    // backslash.
    return dir.substr(0, dir.find_last_of(L"\\/"));
}

std::wstring OtherArchDir()
{
#ifdef QUENTIL_OTHER_ARCH_BIN
    return ProgramDir() + L"\\" + QUENTIL_OTHER_ARCH_BIN;
#else
    return L"(this build has no other architecture)";
#endif
}

#ifdef _WIN64
const char* ThisArchName() { return "x64"; }
const char* OtherArchName() { return "x86"; }
#else
const char* ThisArchName() { return "x86"; }
const char* OtherArchName() { return "x64"; }
#endif

BOOL StartTestProcess(std::wstring line, BOOL inheritHandles, DWORD flags, STARTUPINFOW& startup,
                      PROCESS_INFORMATION& process)
{
    // The tests' runner turns on Wine's err channel "virtual" to see a start of this program die
    // (tests/isolation/wine-start.sh). A child's start that died is seen here by its error, and
    // Wine's line about it would land in the output read from the child started next.
    SetEnvironmentVariableW(L"WINEDEBUG", L"-all");
    for (int attempt = 1;; ++attempt) {
        std::wstring writable = line;  // CreateProcessW may write into its command line
        if (CreateProcessW(nullptr, writable.data(), nullptr, nullptr, inheritHandles, flags, nullptr, nullptr,
                           &startup, &process))
            return TRUE;
        DWORD error = GetLastError();
        if (error != ERROR_INTERNAL_ERROR || attempt == 3) {
            SetLastError(error);
            return FALSE;
        }
        fprintf(stderr, "(Wine's start of a test process died before it ran; starting it again)\n");
    }
}

ChildProcess::ChildProcess(const std::wstring& commandLine)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    started_ = StartTestProcess(commandLine, FALSE, 0, startup, process_) != 0;
}

ChildProcess::~ChildProcess()
{
    if (!started_) return;
    // Has to come before the handles are closed, as it waits on and ends the process through them.
    // For a child that has already ended it does nothing.
    Kill();
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

// The result -1 covers both a child that did not start and one that was killed on time-out;
// started() tells them apart.
DWORD ChildProcess::Wait(DWORD timeoutMs)
{
    if (!started_) return static_cast<DWORD>(-1);
    if (WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0) {
        Kill();
        return static_cast<DWORD>(-1);
    }
    return ExitCode();
}

DWORD ChildProcess::ExitCode() const
{
    DWORD code = static_cast<DWORD>(-1);
    if (started_) GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

void ChildProcess::Kill()
{
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0) return;  // already ended
    // Termination is only requested here, hence the wait that follows: on return the process is
    // normally gone, together with what it held. Its exit code is then 1.
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, kChildWaitMs);
}

DWORD RunAndWait(const std::wstring& commandLine, DWORD timeoutMs)
{
    // The temporary lives until Wait has returned, and its destructor then closes the handles.
    return ChildProcess(commandLine).Wait(timeoutMs);
}

// The events are made before the child starts, so it can find them by name. They are manual-reset
// and stay signalled once set, so it does not matter which side comes first. The name is widened
// character by character, which suits plain ASCII names only.
HoldingChild::HoldingChild(const std::wstring& programDir, const std::string& name)
    : ready_(CreateEventA(nullptr, TRUE, FALSE, (name + ".ready").c_str())),
      go_(CreateEventA(nullptr, TRUE, FALSE, (name + ".go").c_str())),
      child_(L"\"" + programDir + L"\\lock_holder.exe\" hold " + std::wstring(name.begin(), name.end()))
{
    // Skipped when the child did not start, since nobody would then signal the event and the wait
    // would last its full time.
    if (child_.started()) WaitForSingleObject(ready_, kChildWaitMs);
}

// Also works after Release() or Kill(): setting the event twice changes nothing, and waiting for
// an ended child returns at once. The events are closed only after the child is done with them.
HoldingChild::~HoldingChild()
{
    SetEvent(go_);
    child_.Wait();
    CloseHandle(ready_);
    CloseHandle(go_);
}

DWORD HoldingChild::Release()
{
    SetEvent(go_);
    return child_.Wait();
}

bool SetMainListSecurity(const char* sddl)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &descriptor, nullptr))
        return false;
    HKEY key = nullptr;
    bool set = RegOpenKeyExA(HKEY_CURRENT_USER, kMainListPath, 0, WRITE_DAC, &key) == ERROR_SUCCESS &&
               RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor) == ERROR_SUCCESS;
    if (key) RegCloseKey(key);
    LocalFree(descriptor);
    return set;
}
