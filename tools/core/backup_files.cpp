/*
 * Finds backup files by name, describes each from its name, the start of its content and its
 * directory entry, and returns them sorted oldest first. Only a file whose name parses is opened;
 * a file that cannot be opened or read is still listed, without what its header would add. Age and
 * order come from the last write time, not from the stamp in the name. The pruning after an edit
 * relies on that order, and on the whole-day count made here, to decide what may go.
 */
#include "backup_files.h"

#include <algorithm>
#include <cstdio>

#include "backup_folder.h"
#include "failure.h"
#include "files.h"
#include "utf8.h"

namespace {
// Only this much of a file is read, so listing large backups stays cheap; a member that starts
// beyond it counts as absent.
constexpr size_t kHeaderBytes = 4096;

// An empty text passes for length 0, so callers that hand in a text's own size test for emptiness
// first.
bool AllDigits(const std::string& text, size_t length)
{
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// LIST and WHAT of LIST-WHAT-YYYYMMDD-HHMMSS-PROCESS; false for anything else.
bool ParseStamped(std::string middle, std::string& list, std::string& what)
{
    // From the end: the process, the time and the date.
    std::vector<std::string> tail;
    // Cutting from the end lets WHAT hold dashes itself: main-set-backup-20261223-195852-4711
    // gives 4711, 195852 and 20261223, and leaves main-set-backup, which the first dash then
    // splits into main and set-backup.
    for (int i = 0; i < 3; ++i) {
        size_t dash = middle.rfind('-');
        if (dash == std::string::npos) return false;
        tail.push_back(middle.substr(dash + 1));
        middle.erase(dash);
    }
    bool stamped = !tail[0].empty() && AllDigits(tail[0], tail[0].size()) && AllDigits(tail[1], 6) &&
                   AllDigits(tail[2], 8);
    size_t dash = middle.find('-');
    if (!stamped || dash == std::string::npos) return false;
    list = middle.substr(0, dash);
    what = middle.substr(dash + 1);
    return (list == "main" || list == "other") && !what.empty();
}

// LIST and WHAT of favo-LIST-WHAT-YYYYMMDD-HHMMSS-PROCESS.json, or of the same name with a
// number after it (-2, -3, ...), which a second backup of one second and process gets;
// false for any other name.
bool ParseName(const std::string& name, std::string& list, std::string& what)
{
    const std::string prefix = "favo-", suffix = ".json";
    // The size test comes first, so that the prefix and suffix cannot overlap and the length taken
    // below cannot wrap under zero.
    if (name.size() < prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // A numbered name cannot pass here by mistake: with -2 at its end, the six-digit time lands
    // where the eight-digit date must be. Only then is the last number cut off and the rest parsed
    // again.
    if (ParseStamped(middle, list, what)) return true;
    size_t dash = middle.rfind('-');
    std::string number = dash == std::string::npos ? std::string() : middle.substr(dash + 1);
    return !number.empty() && AllDigits(number, number.size()) && ParseStamped(middle.substr(0, dash), list, what);
}

// The text of a top-level "member": "text" pair near the start of a JSON object, or "".
std::string HeaderText(const std::string& head, const std::string& member)
{
    if (head.find_first_not_of(" \t\r\n\xEF\xBB\xBF") == std::string::npos ||
        head[head.find_first_not_of(" \t\r\n\xEF\xBB\xBF")] != '{')
        return "";
    size_t at = head.find("\"" + member + "\"");
    if (at == std::string::npos) return "";
    at = head.find_first_not_of(" \t\r\n", at + member.size() + 2);
    if (at == std::string::npos || head[at] != ':') return "";
    at = head.find_first_not_of(" \t\r\n", at + 1);
    if (at == std::string::npos || head[at] != '"') return "";
    size_t end = head.find('"', at + 1);
    // Escapes are not decoded, so a text with a backslash before its closing quote counts as not
    // given. Without any backslash find returns npos, which is never below end.
    if (end == std::string::npos || head.find('\\', at + 1) < end) return "";
    return head.substr(at + 1, end - at - 1);
}

std::string Head(const std::wstring& path)
{
    // Sharing everything, deletion too, keeps this short look from blocking a program that writes
    // or deletes the backup meanwhile.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "";
    std::string head(kHeaderBytes, '\0');
    DWORD read = 0;
    if (!ReadFile(file, head.data(), static_cast<DWORD>(head.size()), &read, nullptr)) read = 0;
    CloseHandle(file);
    // A file shorter than the buffer would otherwise leave NULs at the end of the text.
    head.resize(read);
    return head;
}

unsigned long long Ticks(const FILETIME& time)
{
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    return static_cast<unsigned long long>(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}
}  // namespace

namespace {
bool Older(const BackupFile& a, const BackupFile& b)
{
    // The path breaks ties between equal times, so the order does not depend on how the folder
    // lists its files.
    return Ticks(a.saved) != Ticks(b.saved) ? Ticks(a.saved) < Ticks(b.saved) : a.path < b.path;
}
}  // namespace

std::vector<BackupFile> FindBackupFilesIn(const std::wstring& folder)
{
    std::vector<BackupFile> backups;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"favo-*.json").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return backups;
    do {
        // In a do-while, continue goes to the condition, so the search still moves on to the next
        // file.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        BackupFile backup;
        if (!ParseName(Utf8FromWide(found.cFileName), backup.list, backup.what)) continue;
        std::wstring path = folder + found.cFileName;
        backup.path = Utf8FromWide(path);
        std::string head = Head(path);
        backup.command = HeaderText(head, "command");
        std::string list = HeaderText(head, "list");
        // The header wins over the name only with a valid list; otherwise the list parsed from the
        // name stays.
        if (list == "main" || list == "other") backup.list = list;
        backup.saved = found.ftLastWriteTime;
        backup.bytes = static_cast<unsigned long long>(found.nFileSizeHigh) << 32 | found.nFileSizeLow;
        backups.push_back(std::move(backup));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(backups.begin(), backups.end(), Older);
    return backups;
}

std::vector<BackupFile> FindBackupFiles()
{
    std::wstring folder = BackupFolderPath(), temporary = TemporaryFolder();
    // One folder is enough to go on with; only the loss of both is a failure.
    if (folder.empty() && temporary.empty())
        throw CoreFailure(FailureKind::failed, "cannot find the backup folder nor the temporary folder");
    std::vector<BackupFile> backups;
    if (!folder.empty()) backups = FindBackupFilesIn(folder);
    // The same folder twice (TMP set to the backup folder) would list each backup twice.
    if (!temporary.empty() && lstrcmpiW(temporary.c_str(), folder.c_str()) != 0) {
        std::vector<BackupFile> older = FindBackupFilesIn(temporary);
        backups.insert(backups.end(), older.begin(), older.end());
    }
    // Each folder's backups are sorted already, but joined end to end they are not.
    std::stable_sort(backups.begin(), backups.end(), Older);
    return backups;
}

std::string LocalTimeText(const FILETIME& time, bool forJson)
{
    FILETIME local;
    SYSTEMTIME parts;
    // A time that cannot be converted gives an empty text, not a failure.
    if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToSystemTime(&local, &parts)) return "";
    char text[32];
    if (forJson)
        std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u", parts.wYear, parts.wMonth, parts.wDay,
                      parts.wHour, parts.wMinute, parts.wSecond);
    else
        std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u", parts.wYear, parts.wMonth, parts.wDay,
                      parts.wHour, parts.wMinute);
    return text;
}

std::string SizeText(unsigned long long bytes)
{
    if (bytes < 1024) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    const char* units[] = {"KB", "MB", "GB", "TB"};
    double size = static_cast<double>(bytes) / 1024;
    size_t unit = 0;
    // 1228800 bytes are 1200 KB, which is 1024 or more, so they become 1.171875 and print as 1.2
    // MB. The unit bound stops at TB, where larger numbers simply grow.
    while (size >= 1024 && unit + 1 < std::size(units)) {
        size /= 1024;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", size, units[unit]);
    return text;
}

long DaysSince(const FILETIME& time)
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return DaysBetween(time, now);
}

long DaysBetween(const FILETIME& time, const FILETIME& now)
{
    // Returning early also keeps the unsigned subtraction below from wrapping to a huge age, which
    // would make a backup dated in the future look long expired.
    if (Ticks(now) <= Ticks(time)) return 0;
    constexpr unsigned long long kTicksPerDay = 864000000000ull;  // 100 ns ticks
    // The division drops the part of a day: 47 hours count as 1, so a limit of 30 days is reached
    // only after 30 full ones.
    return static_cast<long>((Ticks(now) - Ticks(time)) / kTicksPerDay);
}
