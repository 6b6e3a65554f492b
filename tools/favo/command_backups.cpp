// favo backups: the backups that favo commands and the organizer keep in the backup folder,
// and those older favos left in the temporary folder, and --prune to delete the old ones.
#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "console.h"
#include "edit_words.h"
#include "write_options.h"

#include "core/backup_files.h"
#include "core/backup_folder.h"
#include "core/backup_retention.h"
#include "favo_failure.h"
#include "core/list_registry.h"
#include "core/numbers.h"
#include "core/utf8.h"
#include "core/windows_error.h"

namespace {
// Lists favo's backup files as a table or as JSON, or deletes those that have reached a given age.
// Parsing only fills the options and stores an action; that action prunes when the --prune text is
// not empty and lists otherwise. Both ways take their files from FindBackupFiles. Listing first
// settles the command word of each file, while pruning works under the write lock, passes over
// backups that a list still names, and goes on after a failed deletion so that all failures are
// reported together at the end.
constexpr long kLongestPrune = 36500;

struct BackupsOptions {
    bool json = false;
    // Stays text until PruneBackups parses it, because empty is what selects listing: "0" is a
    // real request to prune at any age.
    std::string prune;
    WriteOptions write;
};

// Pads to a width in characters, not bytes: UTF-8 continuation bytes (10xxxxxx) are not counted,
// so a two-byte letter takes one column and gets 6 spaces at width 7. A text as wide as the column
// or wider gets none; without that test the unsigned subtraction would wrap to a huge length.
std::string Padded(std::string text, size_t width)
{
    size_t characters = 0;
    for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return text + std::string(width > characters ? width - characters : 0, ' ');
}

std::string Backups(size_t count)
{
    return std::to_string(count) + (count == 1 ? " backup" : " backups");
}

std::string FolderOf(const std::string& path)
{
    // The trailing backslash stays on. A path without one gives an empty text, since npos + 1
    // wraps to 0.
    return path.substr(0, path.find_last_of('\\') + 1);
}

// "C:\...\Backups\" or "C:\...\Backups\ and C:\...\Temp\": the folders that hold them, the
// backup folder first.
std::string FoldersOf(const std::vector<BackupFile>& backups)
{
    std::vector<std::string> folders;
    std::string own = Utf8FromWide(BackupFolderPath());
    // The backup folder is put in front only when one of the files lies in it, so the sentence
    // names no folder without backups. The comparison is exact, trailing backslash included.
    if (std::any_of(backups.begin(), backups.end(), [&](const BackupFile& b) { return FolderOf(b.path) == own; }))
        folders.push_back(own);
    // The search keeps each folder once, in the order in which the files first mention it; the
    // lists are short enough for a linear look.
    for (const BackupFile& backup : backups)
        if (std::find(folders.begin(), folders.end(), FolderOf(backup.path)) == folders.end())
            folders.push_back(FolderOf(backup.path));
    std::string text;
    for (size_t i = 0; i < folders.size(); ++i) text += (i ? " and " : "") + folders[i];
    return text;
}

// Shared by the listing's last line and the help footer, so that both state the same rule.
constexpr char kRuleText[] = "After each edit favo deletes, of each list, the backups beyond the newest 20 and those "
                             "30 days old or more, and the oldest of the rest beyond 50 MB together, but never a "
                             "list's newest nor one that a list names; 'favo backups --prune DAYS' deletes those at "
                             "least DAYS days old, also in the temporary folder.";

// The favo command that saved a backup: as its header names it, or as its name's WHAT stands for.
std::string CommandOf(const BackupFile& backup)
{
    // The header's word wins, as it is the more exact: a name's WHAT can stand for several
    // commands, as "backup" does below.
    if (!backup.command.empty()) return backup.command;
    // Today's names: favo-main-WORD-backup-..., WORD the command's first word.
    static const struct {
        const char* what;
        const char* command;
    } kNames[] = {
        {"set-backup", "set"},
        {"move-backup", "move"},
        {"remove-backup", "remove"},
        {"clear-backup", "clear"},
        {"import-backup", "import --replace"},
        {"copy-backup", "copy --replace"},
        {"restore-backup", "repair --restore"},
        {"repair-backup", "repair"},
        // The organizer's.
        {"undo-backup", "undo"},
        {"redo-backup", "redo"},
        // Older favos named a rewrite's and a clear's entry arrays so.
        {"backup", "set, move or remove"},
        {"cleared", "clear"},
        {"replaced", "import or copy --replace"},
    };
    // Whole words are compared, so "backup" does not catch "set-backup" and the order of the table
    // does not matter. A WHAT that is not in the table is shown as it stands.
    for (const auto& name : kNames)
        if (backup.what == name.what) return name.command;
    return backup.what;
}

void ListBackups(const BackupsOptions& options)
{
    std::vector<BackupFile> backups = FindBackupFiles();
    // Settled before the two forms part, so that JSON and table show the same word and the column
    // width below is measured on the final text.
    for (BackupFile& backup : backups) backup.command = CommandOf(backup);
    if (options.json) {
        // The ordered kind prints the fields in the order given here; plain json would sort them
        // by name.
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const BackupFile& backup : backups)
            array.push_back({{"file", backup.path}, {"list", backup.list}, {"command", backup.command},
                             {"saved", LocalTimeText(backup.saved, true)}, {"bytes", backup.bytes}});
        // With the replace handler a path that is not valid UTF-8 gets replacement characters,
        // where the default handler would throw and lose the whole listing. With no backups this
        // prints an empty array, which is why the sentence for people comes only after this
        // branch.
        WriteOut(array.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
        return;
    }
    if (backups.empty()) {
        WriteOut("There are no favo backups in the backup folder (" + Utf8FromWide(BackupFolderPath()) +
                 ") or the temporary folder.\n");
        return;
    }
    // Starts at the length of the heading "Command", so the heading fits when every command is
    // shorter. "import --replace" has 16 characters and makes the column 18 wide with its gap of
    // 2.
    size_t commandWidth = 7;
    for (const BackupFile& backup : backups) commandWidth = std::max(commandWidth, backup.command.size());
    std::string out = Padded("List", 7) + Padded("Command", commandWidth + 2) + Padded("Saved", 18) +
                      Padded("Size", 11) + "File\n";
    unsigned long long total = 0;
    for (const BackupFile& backup : backups) {
        out += Padded(backup.list, 7) + Padded(backup.command, commandWidth + 2) +
               Padded(LocalTimeText(backup.saved, false), 18) + Padded(SizeText(backup.bytes), 11) + backup.path + "\n";
        total += backup.bytes;
    }
    out += Backups(backups.size()) + ", " + SizeText(total) + " in all, in " + FoldersOf(backups) + ". " + kRuleText +
           "\n";
    WriteOut(out);
}

// Deletes the file and looks that it is gone; "" when it is, else why not, in words.
std::string DeleteBackup(const std::string& path)
{
    std::wstring wide = WideFromUtf8(path);
    bool deleted = DeleteFileW(wide.c_str());
    // Read at once, before GetFileAttributesW can overwrite it. The value counts only when the
    // deletion failed, so it is looked at after the test of deleted.
    DWORD error = GetLastError();
    DWORD attributes = GetFileAttributesW(wide.c_str());
    // A file that had already vanished before the call ends here too and counts as deleted.
    if (attributes == INVALID_FILE_ATTRIBUTES) return "";
    if (deleted)
        return "(Windows said it was deleted, but it is still there: a program that holds it open keeps it until "
               "it closes it)";
    // Must come before the plain access-denied case: Windows gives the same error for a read-only
    // file, and the account's rights would be blamed for what an attribute causes.
    if (error == ERROR_ACCESS_DENIED && (attributes & FILE_ATTRIBUTE_READONLY))
        return "(it is read-only: clear its read-only attribute, in its Properties or with attrib -r, and prune "
               "again)";
    if (error == ERROR_ACCESS_DENIED)
        return "(this account may not delete files in " + FolderOf(path) + ": access is denied)";
    if (error == ERROR_SHARING_VIOLATION) return "(it is open in another program)";
    return "(" + WindowsErrorText(error) + ")";
}

// Takes no lock itself; the caller must hold it until this returns.
void PruneUnderLock(const BackupsOptions& options, long days);

void PruneBackups(const BackupsOptions& options)
{
    // Parsed before the lock is asked for, so that a wrong DAYS does not first wait for another
    // program. The bounds are 0 and 36500.
    long days = DecimalArgument(options.prune, "--prune", 0, kLongestPrune);
    // A command under way holds the lock, and may still need its backup.
    UnderWriteLockOrFail(WaitSeconds(options.write), [&] { PruneUnderLock(options, days); });
}

void PruneUnderLock(const BackupsOptions& options, long days)
{
    size_t deleted = 0, kept = 0;
    unsigned long long freed = 0;
    std::vector<std::string> failed;
    std::string out;
    // Read once for the whole loop: the lock is held throughout, so no other favo command sets or
    // takes away a mark meanwhile.
    const BackupNamesInLists names = BackupNamesInLists::Read();
    for (const BackupFile& backup : FindBackupFiles()) {
        // Strictly less, so with --prune 30 a backup of 29 days is kept and one of 30 days goes on
        // to the next test.
        if (DaysSince(backup.saved) < days) {
            ++kept;
            continue;
        }
        // Asked only of backups old enough to go, so the warning is not printed for those that
        // their age keeps anyway.
        std::string naming = names.ListNaming(backup.path);
        if (!naming.empty()) {
            ++kept;
            WriteErr("favo: kept " + backup.path + ": list " + naming + " names it, as a command that was stopped "
                     "does; run 'favo check " + naming + "' and 'favo repair " + naming + "' first\n");
            continue;
        }
        // A failure counts neither as deleted nor as kept, and the loop goes on. With 5 files due
        // and one of them open elsewhere, the summary says 4 deleted and the fifth is named after
        // it.
        if (std::string why = DeleteBackup(backup.path); !why.empty()) {
            failed.push_back(backup.path + " " + why);
            continue;
        }
        ++deleted;
        freed += backup.bytes;
    }
    out += "Deleted " + Backups(deleted) + " (" + SizeText(freed) + ") at least " + std::to_string(days) +
           (days == 1 ? " day" : " days") + " old; " + std::to_string(kept) + " kept.\n";
    WriteOut(out);
    for (const std::string& failure : failed) WriteErr("favo: could not delete " + failure + "\n");
    // Thrown only after the summary and every failure are written, and before the hold below, so a
    // prune that failed in part does not stay waiting with the lock.
    if (!failed.empty())
        throw FavoFailure(kExitFailed, "could not delete " + Backups(failed.size()) + " (named above); they are "
                                       "still there");
    // Still inside the caller's locked section, which is what lets --hold keep the lock.
    HoldLockIfAsked(options.write.hold);
}
}  // namespace

void AddBackupsCommand(command_line::Command& favo, ChosenAction& chosen)
{
    // Shared, because the parser writes into these fields after this function has returned and the
    // chosen action reads them later still; each lambda keeps its own pointer to them.
    auto options = std::make_shared<BackupsOptions>();
    auto* backups = favo.AddCommand("backups", "list the backups that favo commands and the organizer saved "
                                               "in your backup folder (and older favos in your temporary "
                                               "folder), or delete the old ones");
    backups->AddFlag("--json", options->json, "print a JSON array of {file, list, command, saved, bytes}");
    command_line::Option* prune = backups->AddOption("--prune", options->prune,
                                                     "take the write lock and delete the backups at least DAYS days "
                                                     "old (decimal; 0 deletes all but those a list names)")
                                      ->TypeName("DAYS");
    AddWriteOptions(backups, options->write);
    // Waiting and holding concern the lock, which listing does not take, and --json shapes only
    // the listing, so it is refused beside --prune.
    backups->Find("--wait")->Needs(prune);
    backups->Find("--hold")->Needs(prune);
    backups->Find("--json")->Excludes(prune);
    backups->Footer("A backup is a file favo-LIST-WHAT-DATE-TIME-PROCESS.json: set, move and remove save one "
                    "while they rewrite a list, clear and import or copy --replace keep what they deleted, and "
                    "repair saves the list key. They are kept in %LOCALAPPDATA%\\Quentil\\Backups, where Disk "
                    "Cleanup does not delete them; older favos kept them in the temporary folder, and both are "
                    "listed and pruned. " + std::string(kRuleText) + " --prune keeps a backup that a list names "
                    "(a stopped command's mark), and takes the write lock so that no command under way loses its "
                    "own.\nExit codes: "
                    "0 listed or pruned, 1 a backup could not be deleted, 2 bad arguments, 3 lock held by "
                    "another program.");
    backups->Callback([options, &chosen] {
        chosen = [options] { options->prune.empty() ? ListBackups(*options) : PruneBackups(*options); };
    });
}
