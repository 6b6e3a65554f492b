// The common Open and Save dialogs, from comdlg32 loaded on the first use: the window does not
// load it, nor the printing DLLs it brings, at each start.
#pragma once
#include <windows.h>
#include <commdlg.h>

// GetSaveFileNameW or GetOpenFileNameW; FALSE when the user cancels, and also, after saying so
// to the user, when comdlg32 cannot be loaded.
BOOL ShowFileDialog(OPENFILENAMEW& dialog, bool save);
