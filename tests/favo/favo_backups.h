// The backups favo keeps in the temporary folder (favo-LIST-COMMAND-backup-*.json): tests
// start without any and leave none behind, whatever an earlier test left.
#pragma once
#include <string>

void DeleteKeptBackups();
// The backups there now.
int CountKeptBackups();
// The file of a restore command printed as favo repair LIST --restore "PATH"; "" when the
// output names none.
std::wstring RestoreFileIn(const std::string& output);
