// Entries on the clipboard: as tab-separated text for other programs and in favo's JSON form
// (a format of its own, "Favo entries JSON"), so that a paste gets every text back exactly.
#pragma once
#include <windows.h>

#include <optional>
#include <vector>

#include "core/entry.h"

// False when the clipboard could not be had (another program holds it open).
bool PutEntriesOnClipboard(HWND owner, const std::vector<FavoEntry>& entries);

// The entries the clipboard holds: favo's JSON form, or text (JSON of favo's form, else one
// Name per line); nullopt when it holds neither. Throws CoreFailure for JSON that is not of
// favo's form, naming the problem.
std::optional<std::vector<FavoEntry>> EntriesOnClipboard(HWND owner);
