/*
 * Rewrites or clears a list only after saving the entries it could read in a file. For a rewrite
 * the caller passes the entries before and after; RewriteListKeepingBackup checks the new ones,
 * saves the old ones, clears the list and appends the new. RewriteList does the same and then
 * deletes the backup. BackUpAndClear is less strict: unreadable or nameless entries bring a
 * warning there, not a refusal.
 */
#include "rewrite.h"

#include "entry_json.h"
#include "failure.h"
#include "favorites.h"
#include "files.h"
#include "writing.h"

std::vector<FavoEntry> ReadWholeListForRewrite(int list, const std::string& listName)
{
    ListRead read = ReadList(list);
    if (!read.unreadable.empty())
        throw FavoFailure(kExitFailed, "entry " + std::to_string(read.unreadable.front()) + " of list " + listName +
                                           " cannot be read, so the list could not be written back without it; "
                                           "nothing was changed; " + SeeCheck(listName));
    return read.entries;
}

void RequireEntry(const std::vector<FavoEntry>& entries, long number, const std::string& listName)
{
    // Numbers are positions counted from 1: with three entries, 1 to 3 pass while 0 and 4 are
    // refused, and an empty list refuses every number.
    if (number >= 1 && number <= static_cast<long>(entries.size())) return;
    throw FavoFailure(kExitUsage, "list " + listName + " has no entry " + std::to_string(number) + " (it holds " +
                                      Entries(static_cast<long>(entries.size())) + "); nothing was changed");
}

void RequireNames(const std::vector<FavoEntry>& entries, const std::string& listName)
{
    for (const FavoEntry& entry : entries)
        if (!entry.name)
            throw FavoFailure(kExitFailed, "entry " + std::to_string(entry.number) + " of list " + listName +
                                               " has no Name text, and the library writes no entry without one, "
                                               "so it would be lost; nothing was changed; " + SeeCheck(listName));
}

void RewriteList(int list, const std::string& listName, const std::vector<FavoEntry>& before,
                 const std::vector<FavoEntry>& after, const FrontEnd& frontEnd)
{
    // A failed rewrite throws before DeleteFileAt is reached, which keeps the backup file that its
    // message names.
    DeleteFileAt(RewriteListKeepingBackup(list, listName, before, after, frontEnd));
}

std::string RewriteListKeepingBackup(int list, const std::string& listName, const std::vector<FavoEntry>& before,
                                     const std::vector<FavoEntry>& after, const FrontEnd& frontEnd)
{
    // Checked before the backup and the clearing, since a nameless entry could not be put back
    // once the list is empty.
    RequireNames(after, listName);
    // Texts read back pass through the code pages again: one written in a code page other
    // than the one this thread writes would change.
    for (size_t i = 0; i < after.size(); ++i) WarnAboutEntry(after[i], "entry " + std::to_string(i + 1), frontEnd);
    std::string backup = WriteTemporaryFile("favo-" + listName + "-backup", EntriesToJson(before));
    // From here on the list may be cleared or only partly written, so a FavoFailure is thrown on
    // with the backup's path and the command that restores it. A failure before this point leaves
    // the list as it was.
    try {
        if (!ClearList(list))
            throw FavoFailure(kExitFailed, "could not delete every entry of list " + listName);
        AppendEntries(list, after);
    } catch (const FavoFailure& failure) {
        throw FavoFailure(kExitFailed, std::string(failure.what()) + "; the rewrite of list " + listName +
                                           " failed. The list as it was is saved in " + backup + " (restore it with: " +
                                           RestoreCommand(listName, backup) + ")");
    }
    return backup;
}

std::string BackUpAndClear(int list, const std::string& listName, const std::string& why, const std::string& undone,
                           const FrontEnd& frontEnd)
{
    ListRead read = ReadList(list);
    // The file is written before the warnings, because one of them names its path, and before
    // ClearList, because the entries read must be on disk before they are deleted.
    std::string backup = WriteTemporaryFile("favo-" + listName + "-" + why, EntriesToJson(read.entries));
    if (!read.unreadable.empty())
        Warn(frontEnd, Entries(static_cast<long>(read.unreadable.size())) + " of list " + listName +
                       " could not be read, so the backup lacks them");
    for (const FavoEntry& entry : read.entries)
        if (!entry.name)
            Warn(frontEnd, "entry " + std::to_string(entry.number) + " of list " + listName +
                           " has no Name text, and the library writes no entry without one: give it a \"name\" in " +
                           backup + " before restoring from it");
    // The count is taken after the failed clearing, so it tells what remains, not what the list
    // held.
    if (!ClearList(list))
        throw FavoFailure(kExitFailed, "could not delete every entry of list " + listName + ": " +
                                           std::to_string(CountEntries(list)) + " remain (keys that are not "
                                           "entries, or entries with keys of their own)" + undone + "; " +
                                           SeeCheck(listName) + ". What it held is saved in " + backup);
    return backup;
}

std::string BackupNote(const std::string& listName, const std::string& backup)
{
    return "The entries it held are saved in " + backup + "\nRestore them with: " + RestoreCommand(listName, backup) +
           "\n";
}

std::string RestoreCommand(const std::string& listName, const std::string& backup)
{
    // The quotes keep a path with spaces together as one argument.
    return "favo import " + listName + " \"" + backup + "\" --replace";
}
