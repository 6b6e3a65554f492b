#include "named_object_directory.h"

#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

extern "C" {
NTSTATUS NTAPI NtOpenDirectoryObject(HANDLE* directory, ACCESS_MASK access, OBJECT_ATTRIBUTES* attributes);
NTSTATUS NTAPI NtQueryDirectoryObject(HANDLE directory, void* buffer, ULONG length, BOOLEAN singleEntry,
                                      BOOLEAN restart, ULONG* context, ULONG* returned);
}

namespace {
constexpr ACCESS_MASK kDirectoryQuery = 0x0001;
constexpr NTSTATUS kMoreEntries = static_cast<NTSTATUS>(0x00000105);
constexpr NTSTATUS kNoMoreEntries = static_cast<NTSTATUS>(0x8000001A);
constexpr NTSTATUS kBufferOverflow = static_cast<NTSTATUS>(0x80000005);
constexpr NTSTATUS kBufferTooSmall = static_cast<NTSTATUS>(0xC0000023);
constexpr NTSTATUS kNameNotFound = static_cast<NTSTATUS>(0xC0000034);
constexpr NTSTATUS kTypeMismatch = static_cast<NTSTATUS>(0xC0000024);
constexpr wchar_t kGlobalDirectory[] = L"\\BaseNamedObjects";
// One entry never needs more: two counted strings of at most 65534 bytes, and the entry
// array's empty terminator.
constexpr ULONG kLargestEntry = 2 * 65536 + 64;
// A listing of one entry a call starts with room for a name of a few hundred characters; one
// of many entries a call starts with room for a few hundred and grows to this, enough for
// thousands a call.
constexpr ULONG kFirstEntry = 1024;
constexpr ULONG kFirstListing = 16 * 1024;
constexpr ULONG kLargestListing = 1024 * 1024;

struct DirectoryEntry {
    UNICODE_STRING name;
    UNICODE_STRING typeName;
};

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// A counted string of the path, or nothing when it is too long for one.
bool CountedPath(const std::wstring& path, UNICODE_STRING& counted)
{
    if (path.size() * sizeof(wchar_t) > 0xFFFE) return false;
    counted.Buffer = const_cast<wchar_t*>(path.c_str());
    counted.Length = static_cast<USHORT>(path.size() * sizeof(wchar_t));
    counted.MaximumLength = counted.Length;
    return true;
}

Handle OpenGlobalDirectory()
{
    UNICODE_STRING path;
    RtlInitUnicodeString(&path, kGlobalDirectory);
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &path, OBJ_CASE_INSENSITIVE, nullptr, nullptr);
    HANDLE handle = nullptr;
    if (!NT_SUCCESS(NtOpenDirectoryObject(&handle, kDirectoryQuery, &attributes))) return nullptr;
    return Handle(handle);
}

// Windows compares the names of these objects as they are, case included.
bool SameObjectName(const UNICODE_STRING& listed, std::wstring_view name)
{
    return std::wstring_view(listed.Buffer, listed.Length / sizeof(wchar_t)) == name;
}

enum class Listing { found, absent, unanswered, failed };

// The directory walked for the name, one entry a call or as many as fit. A call's answer is an
// array of entries ended by an empty one, their names after it; the context says where the
// next call goes on. One entry a call is the form every Windows and Wine answers, but each
// call starts its walk from the directory's first entry on some systems, so that costs the
// square of the count. Wine (8.0) does not answer the other form (STATUS_NOT_IMPLEMENTED):
// unanswered, and the caller lists one entry a call.
Listing Listed(HANDLE directory, std::wstring_view name, bool oneByOne)
{
    const ULONG largest = oneByOne ? kLargestEntry : kLargestListing + kLargestEntry;
    std::vector<ULONGLONG> buffer((oneByOne ? kFirstEntry : kFirstListing) / sizeof(ULONGLONG));
    ULONG context = 0;
    bool first = true;
    for (;;) {
        ULONG at = context;
        ULONG needed = 0;
        auto size = static_cast<ULONG>(buffer.size() * sizeof(ULONGLONG));
        NTSTATUS status = NtQueryDirectoryObject(directory, buffer.data(), size, oneByOne, first, &context, &needed);
        if (status == kNoMoreEntries) return Listing::absent;
        if (status == kBufferTooSmall || status == kBufferOverflow) {
            // Not even the next entry fitted: ask for it again with more room.
            if (size >= largest) return Listing::failed;
            ULONG wanted = std::max<ULONG>(size * 2, needed);
            buffer.resize(std::min<ULONG>(wanted, largest) / sizeof(ULONGLONG) + 1);
            context = at;
            continue;
        }
        if (!NT_SUCCESS(status)) return first && !oneByOne ? Listing::unanswered : Listing::failed;
        const auto* entry = reinterpret_cast<const DirectoryEntry*>(buffer.data());
        const auto* end = reinterpret_cast<const DirectoryEntry*>(reinterpret_cast<const char*>(buffer.data()) + size);
        // One entry a call answers with the first alone; what follows it is not the answer's.
        const size_t most = oneByOne ? 1 : SIZE_MAX;
        size_t taken = 0;
        for (; taken < most && entry + 1 <= end && entry->name.Buffer; ++entry, ++taken)
            if (SameObjectName(entry->name, name)) return Listing::found;
        // A call that gave nothing and moved on nowhere would be asked again forever.
        if (taken == 0 && context == at) return Listing::failed;
        first = false;
        if (oneByOne) continue;
        if (status != kMoreEntries && status != 0) return Listing::failed;
        if (status == kMoreEntries && size < kLargestListing) buffer.resize(buffer.size() * 2);
    }
}

// The name looked up as a directory: one call that gives no handle unless the name is a
// directory. Empty for any other answer (a directory that refuses us, say).
std::optional<bool> LookedUp(std::wstring_view name)
{
    if (name.empty() || name.find(L'\\') != std::wstring_view::npos) return std::nullopt;
    std::wstring path = std::wstring(kGlobalDirectory) + L"\\" + std::wstring(name);
    UNICODE_STRING counted;
    if (!CountedPath(path, counted)) return std::nullopt;
    OBJECT_ATTRIBUTES attributes;
    // Without OBJ_CASE_INSENSITIVE, as kernel32 names the objects it makes: the object manager
    // compares the name as it does when a taker makes the lock.
    InitializeObjectAttributes(&attributes, &counted, 0, nullptr, nullptr);
    HANDLE handle = nullptr;
    NTSTATUS status = NtOpenDirectoryObject(&handle, kDirectoryQuery, &attributes);
    if (NT_SUCCESS(status)) {
        CloseHandle(handle);
        return true;
    }
    if (status == kTypeMismatch) return true;
    if (status == kNameNotFound) return false;
    return std::nullopt;
}
}  // namespace

std::optional<bool> GlobalObjectListed(std::wstring_view name)
{
    Handle directory = OpenGlobalDirectory();
    if (!directory) return std::nullopt;
    Listing listing = Listed(directory.get(), name, false);
    if (listing == Listing::unanswered) listing = Listed(directory.get(), name, true);
    if (listing == Listing::failed) return std::nullopt;
    return listing == Listing::found;
}

std::optional<bool> GlobalObjectExists(std::wstring_view name)
{
    if (std::optional<bool> found = LookedUp(name)) return found;
    return GlobalObjectListed(name);
}
