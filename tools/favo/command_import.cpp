// favo import: append every entry of a JSON file or of standard input, optionally
// replacing the list (whose entries are kept in a backup file first).
#include <memory>

#include "commands.h"
#include "console.h"
#include "console_front_end.h"
#include "file_argument.h"
#include "list_argument.h"
#include "write_options.h"

#include "edit_words.h"

#include "core/entry_json.h"
#include "favo_failure.h"
#include "core/files.h"
#include "core/list_registry.h"
#include "core/reg_import.h"
#include "core/text_file.h"
#include "core/utf8.h"
#include "core/writing.h"

#include "Quentil.h"

namespace {
// Appends the entries of a JSON or .reg input to a list, or replaces the list with them. RunImport
// first turns the whole input into entries, and a refusal there ends the command with the list
// untouched. It then describes the edit in a request and leaves the lock, the writing and the
// backup to RunEditOrFail. The same entries vector serves the edit and the closing message, so it
// has to stay as it is until the edit is done.
struct ImportOptions {
    std::string list;
    std::string file;
    bool replace = false;
    WriteOptions write;
};

// The entries of a .reg file for list `list`; a file of the other list's key is refused with
// the import that takes it.
std::vector<FavoEntry> EntriesOfRegFile(const RegFileList& file, const std::string& source, int list)
{
    // The key inside the file says which list it belongs to. With main's key given for other, the
    // import is refused and the message spells out the command that would take it.
    if (file.list != list)
        throw FavoFailure(kExitUsage, source + " holds list " + ListName(file.list) + "'s key (HKEY_CURRENT_USER\\" +
                                          Utf8FromWide(ListKeyPath(file.list)) + "), not list " + ListName(list) +
                                          "'s: 'favo import " + ListName(file.list) + " " + source +
                                          "' takes it into list " + ListName(file.list) + "; nothing was changed");
    return EntriesFromRegFile(file, source, list, FAVO_MAX_ENTRIES);
}

void RunImport(const ImportOptions& options)
{
    // The whole input is checked before the lock is taken or anything is written.
    bool fromInput = options.file == "-";
    if (fromInput && options.write.hold)
        throw FavoFailure(kExitUsage, "--hold keeps the lock until a line arrives on standard input, and 'import " +
                                          options.list + " -' reads the entries from it: give the entries in a "
                                          "file, or leave out --hold; nothing was changed");
    std::string source = fromInput ? "standard input" : options.file;
    int list = ListNumber(options.list);
    // No list takes more than 99 entries: a longer file is refused before the lock is taken.
    std::vector<FavoEntry> entries;
    // The name decides first, and "-" is kept out because it is not a file name.
    if (!fromInput && IsRegFileName(options.file)) {
        entries = EntriesOfRegFile(ReadRegFile(options.file), source, list);
    } else {
        std::string bytes = fromInput ? ReadStandardInput() : ReadWholeFile(options.file);
        // The content decides for the rest, so registry text arriving on standard input or under
        // another extension is still read as such. The test sees the raw bytes; only JSON goes
        // through Utf8TextOf.
        entries = LooksLikeRegFile(bytes)
                      ? EntriesOfRegFile(ListKeyFromRegFile(bytes, source), source, list)
                      : EntriesFromJson(Utf8TextOf(bytes, source), source, FAVO_MAX_ENTRIES);
    }
    // Wording for the warnings, which name entries by their place in the input and not in the
    // list.
    std::string where = fromInput ? "the input" : "the file";
    EditRequest edit = WriteRequest(options.list, options.replace ? "import --replace" : "import", options.write);
    edit.whileLocked = [&](const EditOutcome& done) {
        // After a replacement the list holds just what the edit left, for example 3 entries from a
        // file of 3. An append reports the edit's own count, which takes in the entries that were
        // there before.
        long count = options.replace ? static_cast<long>(done.step.left.size()) : done.count;
        WriteOut("Imported " + Entries(static_cast<long>(entries.size())) + " into list " + edit.list.name +
                 "; it holds " + Entries(count) + ".\n");
        HoldLockIfAsked(options.write.hold);
    };
    if (options.replace) {
        edit.writesBack = false;
        edit.warn = false;  // warned of as entries of the file, not of the list
        // The old entries are ignored and the new ones appended to an empty list. The warnings are
        // given here because the request's own are switched off; i + 1 makes the first entry of
        // the file number 1, as a person would count.
        edit.change = [&](const std::vector<FavoEntry>&) {
            for (size_t i = 0; i < entries.size(); ++i)
                WarnAboutEntry(entries[i], static_cast<long>(i) + 1, where, ConsoleFrontEnd());
            return WithEntriesAppended({}, entries, true);
        };
    } else {
        edit.action = EditAction::append;
        // A copy, not a move: whileLocked still counts this vector for its message and would
        // report 0 entries otherwise.
        edit.entries = entries;
        edit.entriesFrom = where;
    }
    // Everything the lambdas above refer to is local to this function, which is sound because the
    // edit has ended when this call returns.
    RunEditOrFail(edit);
}
}  // namespace

void AddImportCommand(command_line::Command& favo, ChosenAction& chosen)
{
    // The parser fills these fields after this function has returned, so the lambdas share
    // ownership of them.
    auto options = std::make_shared<ImportOptions>();
    auto* import = favo.AddCommand("import", "take the write lock and append every entry of a JSON file "
                                             "(as favo export writes it), in order");
    AddListArgument(import, options->list);
    import->AddOption("FILE", options->file, "JSON array of {name, cabiPath, path, url, tag}, in UTF-8 or in "
                                             "UTF-16 with a byte order mark, or a .reg file of the list's key as "
                                             "reg export writes it; - reads standard input")
        ->Required()
        ->AddCheck(FileArgument("standard input"));
    import->AddFlag("--replace", options->replace, "clear the list first (its entries are kept in a JSON file "
                                                   "in your backup folder, whose path is printed)");
    // Adds the lock options that RunImport reads from write. --hold is accepted here with any
    // FILE; its clash with "-" is found only in RunImport.
    AddWriteOptions(import, options->write);
    import->Footer(std::string("The input is checked whole first: text that is not UTF-8 (or UTF-16 with a byte order "
                   "mark), an entry without a name text, an unknown key, a value that is not a text or null, or a "
                   "text holding a NUL character (\\u0000, where the library's texts end) refuses the import "
                   "before anything is written, and so does a file of more than 99 entries. \"number\" is "
                   "ignored. A .reg file (as reg export or Registry Editor writes it, of this list's key) is "
                   "checked as favo check checks a list: a gap, an entry without a Name, a value that is not "
                   "REG_SZ or beside the five, or a key that is no entry refuses it. With --replace: ") +
                   kEditSafetyHelp + "\nExit codes: 0 imported, 1 refused by the library, 2 bad arguments, a file "
                   "that cannot be used, or with --replace a list favo cannot replace whole, 3 lock held by "
                   "another program, 4 more than 99 entries.");
    import->Callback([options, &chosen] { chosen = [options] { RunImport(*options); }; });
}
