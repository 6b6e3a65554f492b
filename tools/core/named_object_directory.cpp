#include "named_object_directory.h"

#include <windows.h>
#include <winternl.h>

#include <memory>
#include <vector>

extern "C" {
NTSTATUS NTAPI NtOpenDirectoryObject(HANDLE* directory, ACCESS_MASK access, OBJECT_ATTRIBUTES* attributes);
NTSTATUS NTAPI NtQueryDirectoryObject(HANDLE directory, void* buffer, ULONG length, BOOLEAN singleEntry,
                                      BOOLEAN restart, ULONG* context, ULONG* returned);
}

namespace {
constexpr ACCESS_MASK kDirectoryQuery = 0x0001;
constexpr NTSTATUS kNoMoreEntries = static_cast<NTSTATUS>(0x8000001A);
constexpr NTSTATUS kBufferOverflow = static_cast<NTSTATUS>(0x80000005);
constexpr NTSTATUS kBufferTooSmall = static_cast<NTSTATUS>(0xC0000023);
// One entry never needs more: two counted strings of at most 65534 bytes, and the entry
// array's empty terminator.
constexpr ULONG kLargestEntry = 2 * 65536 + 64;

struct DirectoryEntry {
    UNICODE_STRING name;
    UNICODE_STRING typeName;
};

using Directory = std::unique_ptr<void, BOOL(WINAPI*)(HANDLE)>;

Directory OpenGlobalDirectory()
{
    UNICODE_STRING path;
    RtlInitUnicodeString(&path, L"\\BaseNamedObjects");
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &path, OBJ_CASE_INSENSITIVE, nullptr, nullptr);
    HANDLE handle = nullptr;
    if (!NT_SUCCESS(NtOpenDirectoryObject(&handle, kDirectoryQuery, &attributes))) handle = nullptr;
    return Directory(handle, &CloseHandle);
}

// Windows compares the names of these objects as they are, case included.
bool SameObjectName(const UNICODE_STRING& listed, std::wstring_view name)
{
    return std::wstring_view(listed.Buffer, listed.Length / sizeof(wchar_t)) == name;
}
}  // namespace

std::optional<bool> GlobalObjectExists(std::wstring_view name)
{
    Directory directory = OpenGlobalDirectory();
    if (!directory) return std::nullopt;
    // One entry a call: the only form every Windows and Wine answers.
    std::vector<ULONGLONG> buffer(1024 / sizeof(ULONGLONG));
    ULONG context = 0;
    bool first = true;
    for (;;) {
        ULONG at = context;
        ULONG needed = 0;
        ULONG size = static_cast<ULONG>(buffer.size() * sizeof(ULONGLONG));
        NTSTATUS status =
            NtQueryDirectoryObject(directory.get(), buffer.data(), size, TRUE, first, &context, &needed);
        if (status == kNoMoreEntries) return false;
        if ((status == kBufferTooSmall || status == kBufferOverflow) && size < kLargestEntry) {
            // Ask for the same entry again, with room for the longest name.
            buffer.resize(kLargestEntry / sizeof(ULONGLONG));
            context = at;
            continue;
        }
        if (!NT_SUCCESS(status)) return std::nullopt;
        first = false;
        if (SameObjectName(reinterpret_cast<const DirectoryEntry*>(buffer.data())->name, name)) return true;
    }
}
