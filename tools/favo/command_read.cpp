// favo count, favo list and favo export: reading needs no lock.
#include <memory>

#include "commands.h"
#include "console.h"
#include "entry_json.h"
#include "failure.h"
#include "favorites.h"
#include "files.h"
#include "list_argument.h"
#include "table.h"

namespace {
struct ReadOptions {
    std::string list;
    bool json = false;
    std::string file;
};

// Reads the list, warning about numbers that could not be read; true when all could.
bool ReadWholeList(const ReadOptions& options, ListRead& read)
{
    read = ReadList(ListNumber(options.list));
    for (long number : read.unreadable)
        WriteErr("favo: warning: entry " + std::to_string(number) + " of list " + ListName(options.list) +
                 " cannot be read (the list is not numbered without gaps; 'favo check " + ListName(options.list) +
                 "' shows why)\n");
    return read.unreadable.empty();
}

void RunCount(const ReadOptions& options)
{
    WriteOut(std::to_string(CountEntries(ListNumber(options.list))) + "\n");
}

void RunList(const ReadOptions& options)
{
    ListRead read;
    ReadWholeList(options, read);
    if (options.json)
        WriteOut(EntriesToJson(read.entries));
    else if (read.entries.empty())
        WriteOut("List " + ListName(options.list) + " holds no entries.\n");
    else
        WriteOut(FormatTable(read.entries));
}

void RunExport(const ReadOptions& options)
{
    ListRead read;
    bool whole = ReadWholeList(options, read);
    std::string json = EntriesToJson(read.entries);
    if (options.file.empty() || options.file == "-")
        WriteOut(json);
    else {
        WriteWholeFile(options.file, json);
        WriteOut("Exported " + Entries(static_cast<long>(read.entries.size())) + " of list " + ListName(options.list) +
                 " to " + options.file + ".\n");
    }
    if (!whole) throw FavoFailure(kExitFailed, "the export lacks the entries that could not be read");
}
}  // namespace

void AddReadCommands(CLI::App& favo, ChosenAction& chosen)
{
    auto options = std::make_shared<ReadOptions>();

    CLI::App* count = favo.add_subcommand("count", "print the number of entries of a list");
    AddListArgument(count, options->list);
    count->callback([options, &chosen] { chosen = [options] { RunCount(*options); }; });

    CLI::App* list = favo.add_subcommand("list", "print the entries of a list as a table, or as JSON");
    AddListArgument(list, options->list);
    list->add_flag("--json", options->json, "print a JSON array of {number, name, cabiPath, path, url, tag}");
    list->callback([options, &chosen] { chosen = [options] { RunList(*options); }; });

    CLI::App* exported = favo.add_subcommand("export", "write the entries of a list as JSON to FILE or standard output");
    AddListArgument(exported, options->list);
    exported->add_option("FILE", options->file, "file to write (UTF-8 JSON); standard output when left out or -");
    exported->callback([options, &chosen] { chosen = [options] { RunExport(*options); }; });
}
