#include "backup_retention.h"

#include <algorithm>
#include <map>

#include "backup_folder.h"
#include "failure.h"
#include "list_registry.h"
#include "utf8.h"

namespace {
constexpr RetentionRule kRule;

// Every text value of the list key itself, as the registry keeps it (UTF-16): the marks that
// name backups are values of the list key, never of its entries.
void CollectTexts(const StoredKey& key, std::vector<std::wstring>& texts)
{
    for (const StoredValue& value : key.values)
        if (value.type == REG_SZ || value.type == REG_EXPAND_SZ || value.type == REG_MULTI_SZ)
            texts.emplace_back(reinterpret_cast<const wchar_t*>(value.data.data()),
                               value.data.size() / sizeof(wchar_t));
}

std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text) c = static_cast<wchar_t>(towlower(c));
    return text;
}

std::wstring FileNameOf(const std::string& path)
{
    // Without a backslash find_last_of gives npos, and npos + 1 is 0, so the whole path is taken
    // as the name.
    return WideFromUtf8(path.substr(path.find_last_of('\\') + 1));
}

unsigned long long Ticks(const FILETIME& time)
{
    return static_cast<unsigned long long>(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}
}  // namespace

BackupNamesInLists BackupNamesInLists::Read()
{
    BackupNamesInLists names;
    for (int list : {1, 2}) {
        std::optional<StoredKey> key = ReadKeyValues(ListKeyPath(list));
        if (!key) continue;
        ListTexts read{list, {}};
        CollectTexts(*key, read.texts);
        for (std::wstring& text : read.texts) text = Lower(text);
        names.lists_.push_back(std::move(read));
    }
    return names;
}

std::string BackupNamesInLists::ListNaming(const std::string& backupPath) const
{
    // Only the file name is looked for, anywhere within a text, so a mark may hold it with or
    // without its folder. Both sides go through Lower, so case does not matter.
    std::wstring name = Lower(FileNameOf(backupPath));
    for (const ListTexts& list : lists_)
        for (const std::wstring& text : list.texts)
            if (text.find(name) != std::wstring::npos) return ListName(list.list);
    return "";
}

std::vector<BackupFile> BackupsPastRule(std::vector<BackupFile> backups, const RetentionRule& rule,
                                        const FILETIME& now, const std::function<bool(const BackupFile&)>& keep,
                                        const std::function<bool(const BackupFile&)>& inUse)
{
    // Newest first, so that a backup's place among its list's is its rank, and the bytes
    // bound lets the oldest go.
    std::stable_sort(backups.begin(), backups.end(), [](const BackupFile& a, const BackupFile& b) {
        return Ticks(a.saved) != Ticks(b.saved) ? Ticks(a.saved) > Ticks(b.saved) : a.path > b.path;
    });
    std::map<std::string, size_t> seen;  // backups of each list so far
    // The bytes of the backups that stay and count in the bound: those in use first, since
    // they stay whatever their age.
    unsigned long long counted = 0;
    std::vector<bool> used(backups.size());
    for (size_t i = 0; i < backups.size(); ++i) {
        used[i] = inUse && inUse(backups[i]);
        if (used[i]) counted += backups[i].bytes;
    }
    std::vector<BackupFile> past;
    for (size_t i = 0; i < backups.size(); ++i) {
        const BackupFile& backup = backups[i];
        size_t rank = seen[backup.list]++;
        bool newestOfList = rank == 0;
        if (newestOfList || used[i] || keep(backup)) continue;
        bool beyond = rank >= rule.newest || DaysBetween(backup.saved, now) >= rule.days ||
                      counted + backup.bytes > rule.bytes;
        if (beyond)
            past.push_back(backup);
        else
            counted += backup.bytes;
    }
    std::reverse(past.begin(), past.end());
    return past;
}

PrunedBackups PruneBackupsAfterEdit(const std::vector<std::string>& inUse)
{
    PrunedBackups pruned;
    try {
        std::wstring folder = BackupFolderPath();
        if (folder.empty()) return pruned;
        std::vector<BackupFile> backups = FindBackupFilesIn(folder);
        unsigned long long bytes = 0;
        for (const BackupFile& backup : backups) bytes += backup.bytes;
        if (backups.size() <= kRule.newest && bytes <= kRule.bytes) {
            // Fewer than the rule keeps of one list, and within the bytes: only age can let one
            // go; look no further when even the oldest is young.
            FILETIME now;
            GetSystemTimeAsFileTime(&now);
            if (backups.empty() || DaysBetween(backups.front().saved, now) < kRule.days) return pruned;
        }
        BackupNamesInLists names = BackupNamesInLists::Read();
        std::vector<std::wstring> used;
        for (const std::string& path : inUse) used.push_back(WideFromUtf8(path));
        auto isUsed = [&](const BackupFile& backup) {
            std::wstring path = WideFromUtf8(backup.path);
            return std::any_of(used.begin(), used.end(),
                               [&](const std::wstring& u) { return lstrcmpiW(u.c_str(), path.c_str()) == 0; });
        };
        auto named = [&](const BackupFile& backup) { return !names.ListNaming(backup.path).empty(); };
        FILETIME now;
        GetSystemTimeAsFileTime(&now);
        for (const BackupFile& backup : BackupsPastRule(backups, kRule, now, named, isUsed)) {
            std::wstring path = WideFromUtf8(backup.path);
            // Told as deleted only once it is gone: a file another program holds open stays.
            if (DeleteFileW(path.c_str()) || GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
                pruned.paths.push_back(backup.path);
                pruned.bytes += backup.bytes;
            }
        }
    } catch (const CoreFailure&) {
        // The lists could not be read, so which backups they name is unknown: all stay.
    } catch (const std::exception&) {
    }
    return pruned;
}
