// favo import: append every entry of a JSON file, optionally replacing the list.
#include <memory>

#include "commands.h"
#include "console.h"
#include "entry_json.h"
#include "failure.h"
#include "favorites.h"
#include "files.h"
#include "list_argument.h"
#include "writing.h"

#include "Quentil.h"

namespace {
struct ImportOptions {
    std::string list;
    std::string file;
    bool replace = false;
    bool hold = false;
};

void RunImport(const ImportOptions& options)
{
    // The whole file is checked before the lock is taken or anything is written.
    std::vector<FavoEntry> entries = EntriesFromJson(ReadWholeFile(options.file), options.file);
    WarnAboutChanges(entries, "entry");
    int list = ListNumber(options.list);
    WriteLock lock;
    RequireLock(lock);
    long kept = options.replace ? 0 : CountEntries(list);
    if (kept + static_cast<long>(entries.size()) > FAVO_MAX_ENTRIES)
        throw FavoFailure(kExitListFull, "list " + ListName(options.list) + " would hold " +
                                             std::to_string(kept + entries.size()) + " entries, more than " +
                                             std::to_string(FAVO_MAX_ENTRIES) + "; nothing was changed");
    if (options.replace && !ClearList(list))
        throw FavoFailure(kExitFailed, "could not delete every entry of list " + ListName(options.list) +
                                           " before importing; nothing was imported");
    AppendEntries(list, entries);
    WriteOut("Imported " + Entries(static_cast<long>(entries.size())) + " into list " + ListName(options.list) +
             "; it holds " + Entries(CountEntries(list)) + ".\n");
    HoldLockIfAsked(options.hold);
}
}  // namespace

void AddImportCommand(CLI::App& favo, ChosenAction& chosen)
{
    auto options = std::make_shared<ImportOptions>();
    CLI::App* import = favo.add_subcommand("import", "take the write lock and append every entry of a JSON file "
                                                     "(as favo export writes it), in order");
    AddListArgument(import, options->list);
    import->add_option("FILE", options->file, "UTF-8 JSON array of {name, cabiPath, path, url, tag}")->required();
    import->add_flag("--replace", options->replace, "clear the list first");
    AddHoldFlag(import, options->hold);
    import->footer("The file is checked whole first: an entry without a name text, an unknown key or a value "
                   "that is not a text or null refuses the import before anything is written. \"number\" is "
                   "ignored.\nExit codes: 0 imported, 1 refused by the library, 2 bad arguments or file, "
                   "3 lock held by another program, 4 more than 99 entries.");
    import->callback([options, &chosen] { chosen = [options] { RunImport(*options); }; });
}
