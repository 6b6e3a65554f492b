// favo check: reads the list key straight from the registry and reports each way it departs
// from a clean list numbered 1..count. It changes nothing and needs no lock.
#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "console.h"
#include "file_argument.h"
#include "finding_report.h"
#include "list_argument.h"

#include "core/codepage_warning.h"
#include "favo_failure.h"
#include "core/list_findings.h"
#include "core/list_registry.h"
#include "core/reg_import.h"
#include "core/utf8.h"

#include "Quentil.h"

namespace {
// Compares a list's registry key, or a .reg file of such a key, with a clean list and reports the
// differences as text or JSON. RunCheck chooses by the form of the argument; either way the
// findings are gathered first, the report is written, and only then does a non-empty set of
// findings become a FavoFailure with its exit code. A caller therefore gets the full report even
// when the command fails. For a list in the registry the failure also says what favo repair would
// do about the findings.
struct CheckOptions {
    std::string list;
    bool json = false;
};

// An empty key means that the list's key does not exist: exists is false, count 0 and entries an
// empty array, so the fields stay the same in both cases. The file field alone is left out when no
// file name is given.
std::string FindingsAsJson(int list, const std::optional<StoredKey>& key, const std::vector<Finding>& findings,
                           const std::string& file = "")
{
    using ordered = nlohmann::ordered_json;
    ordered report = ordered::object();
    if (!file.empty()) report["file"] = file;
    report["list"] = ListName(list);
    report["key"] = ListKeyDisplayPath(list);
    report["exists"] = key.has_value();
    ordered entries = ordered::array();
    if (key) {
        ListShape shape = ShapeOf(*key);
        report["count"] = shape.count;
        // The dereference relies on ShapeOf putting only keys with a valid entry number among the
        // entries; a foreign key such as "x" there would leave nothing to dereference.
        for (const StoredKey* entry : shape.entries) entries.push_back(*EntryNumberOfName(entry->name));
    } else {
        report["count"] = 0;
    }
    report["entries"] = entries;
    report["clean"] = findings.empty();
    ordered found = ordered::array();
    for (const Finding& finding : findings)
        found.push_back(
            {{"kind", finding.kind}, {"key", finding.key}, {"value", finding.value}, {"message", finding.message}});
    report["findings"] = found;
    // Names and messages may carry text that is not valid UTF-8; the replace handler puts
    // replacement characters there, where the default one would throw and no report would come
    // out.
    return report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string FindingsAsText(const CheckOptions& options, const std::optional<StoredKey>& key,
                           const std::vector<Finding>& findings)
{
    std::string name = ListName(options.list);
    std::string where = " (" + ListKeyDisplayPath(ListNumber(options.list)) + ")";
    // Must return before the next line, which dereferences key. A list never written to counts as
    // clean.
    if (!key) return "List " + name + " is clean: its key does not exist yet, so it holds no entries" + where + ".\n";
    long count = ShapeOf(*key).count;
    // Three entries give "numbered 1..3"; with none the range is left out, as "1..0" would make no
    // sense.
    if (findings.empty())
        return "List " + name + " is clean: " + Entries(count) +
               (count ? ", numbered 1.." + std::to_string(count) : std::string()) + where + ".\n";
    return FindingLines(findings, "", name);
}

// What favo repair would do about the findings.
std::string RepairHint(const std::string& name, const StoredKey& key, const std::vector<Finding>& findings)
{
    // Each test adds its own part, so one hint can carry several pieces of advice. Kinds that call
    // for the same advice share one test and bring it once, however many findings there are.
    std::vector<std::string> does;
    // The mark of a stopped command goes before renumbering and shuts it out: the list is first
    // put back from its backup, so advice about its present numbering would mislead.
    if (AnyOf(findings, {"stopped-command"}))
        does.push_back("'favo repair " + name + "' puts the list back as it was before the stopped command, from "
                       "its backup (or only takes the mark away, when the command had written the list whole)");
    else if (RepairWouldChange(key, false))
        does.push_back("'favo repair " + name + "' renumbers the entries without gaps, finishing a stopped repair "
                       "and deleting entry keys that hold nothing");
    if (AnyOf(findings, {"foreign-key", "entry-subkey"}))
        does.push_back("'favo repair " + name + " --remove-foreign' deletes the keys that are not entries");
    if (AnyOf(findings, {"past-limit"}))
        does.push_back("repair deletes the entries that lie past " + std::to_string(FAVO_MAX_ENTRIES) +
                       " once renumbered, keeping their texts in its backup");
    if (AnyOf(findings, {"not-sz", "no-nul", "text-after-nul", "foreign-value", "list-value"}))
        does.push_back("repair copies values byte for byte, so it leaves the values named above as they are");
    if (AnyOf(findings, {"code-page"}))
        does.push_back("repair leaves the texts that code page " + std::to_string(ReadCodePageNumber()) +
                       " changes as they are: replace such a text ('favo set " + name + " N --name TEXT', or the "
                       "option of its field), remove its entry, or run favo where the code page holds its "
                       "characters");
    // Keeps the hint from being empty, since the caller puts it straight after "; ".
    if (does.empty()) does.push_back("favo repair leaves these as they are");
    std::string hint;
    for (const std::string& part : does) hint += (hint.empty() ? "" : "; ") + part;
    return hint;
}

// Whether every finding is a text that this code page does not give back as stored.
bool OnlyTexts(const std::vector<Finding>& findings)
{
    // True for no findings as well, so ask only once there are some, as both callers do. One
    // code-page finding beside one missing number gives false, and the exit code is then
    // kExitProblemsFound.
    return std::all_of(findings.begin(), findings.end(), [](const Finding& finding) { return finding.kind == "code-page"; });
}

// A .reg file of a list's key, checked as that key would be, before anyone imports it.
void RunCheckOfFile(const CheckOptions& options)
{
    // The LIST argument is a path here. Which list is meant comes from the key inside the file,
    // not from the file's name.
    const std::string& file = options.list;
    RegFileList read = ReadRegFile(file);
    std::string name = ListName(read.list);
    // Comes before the findings and has an exit code of its own: a file of 100 entries ends here
    // without a report, with --json too.
    if (read.entries > FAVO_MAX_ENTRIES)
        throw FavoFailure(kExitListFull, file + " holds " + std::to_string(read.entries) + " entries, and a list "
                                         "takes " + std::to_string(FAVO_MAX_ENTRIES) + " at most");
    std::vector<Finding> findings = RegFileFindings(read);
    if (options.json) {
        WriteOut(FindingsAsJson(read.list, read.key, findings, file));
    } else if (findings.empty()) {
        long count = ShapeOf(read.key).count;
        WriteOut(file + " is clean: the key of list " + name + " (" + ListKeyDisplayPath(read.list) + ") with " +
                 Entries(count) + (count ? ", numbered 1.." + std::to_string(count) : std::string()) + "; 'favo import " +
                 name + " " + file + "' appends them.\n");
    } else {
        WriteOut(FindingLines(findings, "", name));
    }
    // The report is already out; what follows only adds the summary and sets the exit code. Texts
    // that the code page changes get a code of their own when nothing else was found, so that a
    // script can tell them from a damaged list.
    if (findings.empty()) return;
    throw FavoFailure(OnlyTexts(findings) ? kExitTextsNotKept : kExitProblemsFound, file + " is not clean: " +
                                                                              FindingCounts(findings) + "; favo import "
                                          "refuses it until the list it came from is repaired ('favo repair " + name +
                                          "' there) and exported again");
}

void RunCheck(const CheckOptions& options)
{
    // Has to come first, because ListNumber below expects the name of a list and not a path.
    if (IsRegFileName(options.list)) return RunCheckOfFile(options);
    std::optional<StoredKey> key = ReadStoredKey(ListKeyPath(ListNumber(options.list)));
    std::vector<Finding> findings = FindDepartures(key);
    WriteOut(options.json ? FindingsAsJson(ListNumber(options.list), key, findings)
                          : FindingsAsText(options, key, findings));
    // Everything after this has at least one finding. The dereference of key for the hint depends
    // on FindDepartures reporting nothing for a key that does not exist.
    if (findings.empty()) return;
    throw FavoFailure(OnlyTexts(findings) ? kExitTextsNotKept : kExitProblemsFound, "list " + ListName(options.list) + " is not clean: " +
                                              FindingCounts(findings) + "; " +
                                              RepairHint(ListName(options.list), *key, findings));
}
}  // namespace

void AddCheckCommand(command_line::Command& favo, ChosenAction& chosen)
{
    // Shared with the lambdas below, since the fields are filled and read after this function has
    // returned.
    auto options = std::make_shared<CheckOptions>();
    auto* check = favo.AddCommand("check", "read a list's key straight from the registry and report every "
                                           "way it departs from a clean list numbered 1..count");
    check->AddOption("LIST", options->list, "the list: main (or 1) or other (or 2), or a .reg file of a list's "
                                             "key, as reg export writes it, to check before importing it")
        ->Required()
        ->AddCheck([](const std::string& given) -> std::string {
            // The four names are compared exactly, so "Main" is not one of them. An empty answer
            // accepts the argument and any other text is the refusal. A fixed set of choices, as
            // copy uses, would not let a file name through.
            for (const char* list : {"main", "other", "1", "2"})
                if (given == list) return "";
            if (!IsRegFileName(given))
                return "\"" + given + "\" is no list (main or 1, other or 2) nor a .reg file";
            // FileArgument makes a check, which is called at once on the given path.
            return FileArgument("")(given);
        });
    check->AddFlag("--json", options->json,
                   "print {list, key, exists, count, entries, clean, findings: [{kind, key, value, message}]}");
    check->Footer("Reports numbers missing within 1..count (missing), entry keys beyond the count (beyond-count) "
                  "or numbered past 99 (past-limit), "
                  "keys not named by an entry number such as x, 01, -1 or 0 (foreign-key), entries without a "
                  "Name (no-name), values that are not REG_SZ (not-sz), lack their NUL (no-nul) or go on after "
                  "it (text-after-nul), values beside the five (foreign-value), entries with keys of their own "
                  "(entry-subkey), values on the list key (list-value), the mark of a stopped repair "
                  "(stopped-repair) and that of a stopped set, move, remove, clear, import --replace, "
                  "copy --replace or repair --restore, naming its backup (stopped-command), and texts that this "
                  "code page does not give back as the registry keeps them, naming the entry, the value and the "
                  "characters (code-page). It changes nothing and needs no lock. LIST may also be a .reg file of a "
                  "list's key, as reg export writes it: check reports what favo import would refuse of it.\nExit "
                  "codes: 0 the list is clean, 1 the registry could not be read, 2 bad arguments or a .reg file "
                  "favo cannot read, 4 a .reg file of more than 99 entries, 5 something was found, 6 nothing but "
                  "texts that this code page does not give back as stored (code-page).");
    // Only stores the action, so nothing is read while the arguments are still being parsed.
    check->Callback([options, &chosen] { chosen = [options] { RunCheck(*options); }; });
}
