// Which backups are kept, and the pruning that every edit does after it has finished.
//
// The rule: of each list, the newest 20 backups are kept, and of those none once it is 30
// days old; and the others together take at most 50 MB, the oldest going first. Twenty
// edits back and a month back is as far as a user looks for a list as it was; older ones
// only fill the disk, and a large list's twenty would fill it even so. Whatever their age,
// rank and size, two kinds always stay and count in no bound:
//   - a backup that a list key names: the mark of an edit that was stopped names the backup
//     that repair puts back, and a list may name one in a mark of another favo's form;
//   - the newest backup of each list, which holds the list as it was before its last edit.
// A backup a front end still needs (the organizer's undo steps) stays too, but counts in the
// 50 MB, so that the others make room first.
// The edits prune only the backup folder; 'favo backups --prune DAYS' also takes the
// temporary folder, where older favos kept their backups.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "backup_files.h"

struct RetentionRule {
    size_t newest = 20;                   // of each list
    long days = 30;                       // a backup at least this many whole days old goes
    unsigned long long bytes = 50ull << 20;  // of all backups together, beyond those that always stay
};

// The texts of both list keys' own values, in which a mark names a backup by its file name.
class BackupNamesInLists {
public:
    // Reads the values of both list keys (not their entries); throws CoreFailure when one
    // cannot be read.
    static BackupNamesInLists Read();
    // The list ("main" or "other") whose key names the backup's file, in any case; "" for none.
    std::string ListNaming(const std::string& backupPath) const;

private:
    struct ListTexts {
        int list;
        std::vector<std::wstring> texts;  // lowered
    };
    std::vector<ListTexts> lists_;
};

// The backups that `rule` lets go at `now`, of `backups` (of any lists, in any order), oldest
// first; `keep` answers true for a backup that stays whatever the rule says and counts in no
// bound, `inUse` (when given) for one that stays whatever the rule says but counts in its bytes.
std::vector<BackupFile> BackupsPastRule(std::vector<BackupFile> backups, const RetentionRule& rule,
                                        const FILETIME& now, const std::function<bool(const BackupFile&)>& keep,
                                        const std::function<bool(const BackupFile&)>& inUse = {});

// What a pruning deleted: each file's path, and their bytes together.
struct PrunedBackups {
    std::vector<std::string> paths;
    unsigned long long bytes = 0;
};

// Under the write lock, after an edit has finished: deletes the backups of the backup folder
// that the rule lets go, keeping those the lists name and every one of `inUse` (the edit's
// own, a front end's undo steps), and returns those it deleted (each checked gone). Never
// fails the edit: a backup that cannot be deleted now, or lists that cannot be read, leave the
// backups as they are until the next edit.
PrunedBackups PruneBackupsAfterEdit(const std::vector<std::string>& inUse);
