// Where favo and the organizer keep their backups: a folder of their own in the user's local
// application data, %LOCALAPPDATA%\Quentil\Backups, which Disk Cleanup and Storage Sense leave
// alone (they empty the temporary folder, where older favos kept them). Local, not roaming: a
// backup holds one machine's registry and may be large.
#pragma once
#include <string>

// The folder with its closing backslash, made when it is missing. Throws CoreFailure (badInput)
// saying why when it can be neither found nor made.
std::wstring BackupFolder();

// The folder with its closing backslash, whether it exists or not; empty when the local
// application data folder cannot be found. Looks only, makes nothing.
std::wstring BackupFolderPath();

// A new file STEM-YYYYMMDD-HHMMSS-PROCESS.json (or with -2, -3, ... after it, never over
// another) in the backup folder, holding data and written as WriteWholeFile writes: whole or
// not at all. Returns its path.
std::string WriteBackupFile(const std::string& stem, const std::string& data);
