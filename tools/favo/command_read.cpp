// favo count, favo list and favo export: reading needs no lock.
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "console.h"
#include "edit_words.h"
#include "file_argument.h"
#include "finding_report.h"
#include "list_argument.h"
#include "list_warnings.h"
#include "table.h"

#include "core/entry_json.h"
#include "favo_failure.h"
#include "core/favorites.h"
#include "core/files.h"
#include "core/list_findings.h"
#include "core/list_registry.h"
#include "core/reg_file.h"

namespace {
// One set of options serves count, list and export, since a command line selects only one of them.
// Count and list leave file and force at their defaults.
struct ReadOptions {
    std::string list;
    bool json = false;
    std::string file;
    bool force = false;
};

// Reads the list, warning about its key's mark, texts that read back changed and numbers that
// could not be read; true when all could.
bool ReadWholeList(const ReadOptions& options, ListRead& read)
{
    std::string name = ListName(options.list);
    WarnAboutListKey(ListNumber(options.list), ReadListKeyForReading(ListNumber(options.list)));
    read = ReadList(ListNumber(options.list));
    std::vector<ReportLine> lines;
    bool denied = false, otherwise = false;
    for (long number : read.unreadable) {
        // The conditional below picks which of the two flags to set, so a list with both kinds of
        // failure gets both pieces of advice, each once, however many entries failed.
        UnreadableEntry why = WhyUnreadable(ListNumber(options.list), number);
        (why.accessDenied ? denied : otherwise) = true;
        lines.push_back({"", "warning: " + why.text});
    }
    WriteErr(GroupedLines(lines, "favo: ", [&](const std::string&, size_t left) {
        return "warning: " + std::to_string(left) + " more entries of list " + name + " cannot be read";
    }));
    // Repair mends the list's shape, never its rights: each cause gets its own advice.
    if (denied) WriteErr(std::string("favo: ") + kAccessRightsAdvice + ".\n");
    if (otherwise) WriteErr("favo: " + SeeCheck(name) + "\n");
    // The entries that could be read are in read even when this is false; the caller decides
    // whether a partial list is good enough.
    return read.unreadable.empty();
}

void RunCount(const ReadOptions& options)
{
    // The library counts a key it may not read as empty.
    ReadKeyValues(ListKeyPath(ListNumber(options.list)));
    // The read above is made only for its failure, its result being dropped. Without it, a list
    // whose key is denied would print 0 as if it were empty.
    long count = CountEntries(ListNumber(options.list));
    if (options.json)
        WriteOut(nlohmann::ordered_json{{"list", ListName(options.list)}, {"count", count}}.dump() + "\n");
    else
        WriteOut(std::to_string(count) + "\n");
}

void RunList(const ReadOptions& options)
{
    ListRead read;
    // The result is ignored on purpose: unreadable entries have been warned about, and the rest
    // are listed with exit code 0, as the help says. RunExport treats the same case as a failure.
    ReadWholeList(options, read);
    // Tested before emptiness, so that an empty list with --json still gives JSON and not the
    // sentence.
    if (options.json)
        WriteOut(EntriesToJson(read.entries));
    else if (read.entries.empty())
        WriteOut("List " + ListName(options.list) + " holds no entries.\n");
    else
        WriteOut(FormatTable(read.entries));
}

// The list key as reg export writes it: every value and key as the registry keeps them.
void ExportRegFile(const ReadOptions& options)
{
    int list = ListNumber(options.list);
    // Empty when there is no key to read. The file is written in that case too, and the message
    // then counts 0 entries.
    std::optional<StoredKey> key = ReadStoredKey(ListKeyPath(list));
    WriteWholeFile(options.file, RegFileOfListKey(list, key), options.force);
    long entries = key ? static_cast<long>(ShapeOf(*key).entries.size()) : 0;
    WriteOut("Exported the key of list " + ListName(options.list) + " (" + Entries(entries) + ") to " + options.file +
             "; 'reg import " + options.file + "' puts it back.\n");
}

void RunExport(const ReadOptions& options)
{
    // Decided first, by the file's name alone: the registry form keeps the key as stored, so
    // neither the warnings of ReadWholeList nor the removal of nameless entries applies to it.
    if (IsRegFileName(options.file)) return ExportRegFile(options);
    ListRead read;
    // Remembered until the end, because a partial export is still written before it is reported as
    // a failure.
    bool whole = ReadWholeList(options, read);
    // import takes no entry without a Name, nor does the library write one: an export holds
    // only entries that import takes back.
    std::vector<long> nameless;
    // The predicate also notes the number of each entry it drops. If entry 2 of three has no Name,
    // the export holds 1 and 3 and the warning names 2. An empty Name is still a Name, and such an
    // entry stays.
    std::erase_if(read.entries, [&](const FavoEntry& entry) {
        if (!entry.name) nameless.push_back(entry.number);
        return !entry.name;
    });
    std::string name = ListName(options.list);
    for (long number : nameless)
        WriteErr("favo: warning: entry " + std::to_string(number) + " of list " + name + " has no Name, and import "
                 "takes no entry without one, so the export leaves it out; give it one with 'favo set " + name +
                 " " + std::to_string(number) + " --name TEXT'\n");
    std::string json = EntriesToJson(read.entries);
    // An absent FILE leaves the text empty and means the same as "-". Only the JSON is written
    // here, without the "Exported" sentence, so that the output can be piped on as it is.
    if (options.file.empty() || options.file == "-")
        WriteOut(json);
    else {
        WriteWholeFile(options.file, json, options.force);
        // Follows the write, so success is not claimed when WriteWholeFile throws.
        WriteOut("Exported " + Entries(static_cast<long>(read.entries.size())) + " of list " + ListName(options.list) +
                 " to " + options.file + ".\n");
    }
    // Thrown last, so the entries that could be exported are already written and the exit code
    // tells that some are lacking. When both causes apply this one is reported; the nameless
    // entries have had their warnings above.
    if (!whole) throw FavoFailure(kExitFailed, "the export lacks the entries that could not be read");
    if (!nameless.empty())
        throw FavoFailure(kExitFailed, "the export lacks " + Entries(static_cast<long>(nameless.size())) +
                                           " without a Name (named above)");
}
}  // namespace

void AddReadCommands(command_line::Command& favo, ChosenAction& chosen)
{
    // The three callbacks and the actions they store share this object, so it lives on after this
    // function returns.
    auto options = std::make_shared<ReadOptions>();

    auto* count = favo.AddCommand("count", "print the number of entries of a list");
    AddListArgument(count, options->list);
    count->AddFlag("--json", options->json, "print {\"list\": ..., \"count\": N}");
    count->Footer("Exit codes: 0 counted, 1 the list's key cannot be read (access denied), 2 bad arguments.");
    count->Callback([options, &chosen] { chosen = [options] { RunCount(*options); }; });

    auto* list = favo.AddCommand("list", "print the entries of a list as a table, or as JSON");
    AddListArgument(list, options->list);
    list->AddFlag("--json", options->json, "print a JSON array of {number, name, cabiPath, path, url, tag}");
    list->Footer("In the table a cell takes at most 40 columns (cut with …; a Chinese, Japanese or Korean character "
                 "or an emoji takes two, a combining accent none) and no text shows as nothing. A "
                 "text shows as it is, unless it is empty, holds a newline, a tab or another control or invisible "
                 "character, or begins with a quote or begins or ends with a space: then it shows in quotes, with "
                 "\\\\, \\\", \\n, \\t, \\x01 and \\u2028 for what they stand for.\nExit codes: 0 listed (an entry "
                 "that cannot be read is warned about; favo check tells why), 1 the list's key cannot be read (access "
                 "denied), 2 bad arguments.");
    list->Callback([options, &chosen] { chosen = [options] { RunList(*options); }; });

    auto* exported = favo.AddCommand("export", "write the entries of a list as JSON to FILE or standard output");
    AddListArgument(exported, options->list);
    // Not required, so it may be left out for standard output; its check runs only on a FILE that
    // was given.
    exported->AddOption("FILE", options->file, "file to write (UTF-8 JSON, or for a name ending in .reg the list "
                                               "key as reg import takes it); standard output when left out or -")
        ->AddCheck(FileArgument("standard output"));
    // Has an effect only when a file is written; RunExport does not look at it for standard
    // output.
    exported->AddFlag("--force", options->force, "overwrite FILE when it exists");
    exported->Footer("A FILE ending in .reg gets the list key itself, every value and key as the registry keeps "
                     "them, in the form reg export and Registry Editor write (UTF-16, \"Windows Registry Editor "
                     "Version 5.00\"), which 'reg import FILE' puts back exactly.\nExit codes: 0 exported, 1 some "
                     "entries could not be read or have no Name, which import would refuse (the rest were written), "
                     "2 bad arguments or FILE cannot be written (it exists without --force, is a folder, ...).");
    exported->Callback([options, &chosen] { chosen = [options] { RunExport(*options); }; });
}
