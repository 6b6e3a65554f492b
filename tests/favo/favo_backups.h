// The backups favo keeps in the backup folder, and older favos kept in the temporary folder
// (favo-LIST-COMMAND-backup-TIME.json), which DeleteKeptBackups (favo_runner.h) deletes.
#pragma once
#include <string>

// The backups in both folders now.
int CountKeptBackups();
// The file of a restore command printed as favo repair LIST --restore "PATH"; "" when the
// output names none.
std::wstring RestoreFileIn(const std::string& output);
