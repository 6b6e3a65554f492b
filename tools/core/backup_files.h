// The backups that favo commands and the organizer leave in the backup folder
// (backup_folder.h), and those that older favos left in the user's temporary folder, found by
// their names (favo-LIST-WHAT-YYYYMMDD-HHMMSS-PROCESS.json) and described from what the name,
// the file's own header (when it is a JSON object with "list" or "command") and the file
// system say. Both kinds are taken: the list key backups that repair and the editing commands
// save, and the entry arrays that older favos saved for set, move, remove, clear and --replace.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

struct BackupFile {
    std::string path;     // full path, UTF-8
    std::string list;     // "main" or "other"
    std::string command;  // the command that saved it as its header names it; "" when it does not
    FILETIME saved = {};  // last written
    unsigned long long bytes = 0;
    std::string what;     // WHAT of its name, the edit's word and more ("set-backup"), for a front end to name
};

// The backups of the backup folder and of the temporary folder together, oldest first. Throws
// CoreFailure when neither folder can be found.
std::vector<BackupFile> FindBackupFiles();
// Those of one folder (with its closing backslash), oldest first; none when it is missing.
std::vector<BackupFile> FindBackupFilesIn(const std::wstring& folder);

// "2026-12-23 19:58" in local time, and "2026-12-23T19:58:52" for JSON.
std::string LocalTimeText(const FILETIME& time, bool forJson);
// "812 bytes", "1.2 MB".
std::string SizeText(unsigned long long bytes);
// Whole days between the time and now (0 for a time in the future).
long DaysSince(const FILETIME& time);
// Whole days from `time` to `now` (0 when `time` is later).
long DaysBetween(const FILETIME& time, const FILETIME& now);
