#include "list_warnings.h"

#include "console.h"
#include "finding_report.h"

#include "core/command_mark.h"
#include "favo_failure.h"
#include "core/list_findings.h"

std::optional<StoredKey> ReadListKeyForReading(int list)
{
    std::optional<StoredKey> values = ReadKeyValues(ListKeyPath(list));
    if (!values) return values;
    try {
        return ReadStoredKey(ListKeyPath(list));
    } catch (const CoreFailure&) {
        return values;  // an entry key it may not read: the library's reading names it
    }
}

void WarnAboutListKey(int list, const std::optional<StoredKey>& key, long only)
{
    if (!key) return;
    std::string name = ListName(list);
    if (std::optional<CommandMark> mark = CommandMarkOf(*key)) {
        if (mark->written)
            WriteErr("favo: warning: list " + name + " still holds the mark of " + mark->command + ", which was "
                     "stopped after it had written the list whole; 'favo repair " + name + "' takes the mark away, "
                     "and until then every edit but repair refuses the list\n");
        else
            WriteErr("favo: warning: list " + name + " is half-written: " + mark->command + " was stopped before "
                     "it had finished, so it may hold part of its old entries and part of the new; 'favo repair " +
                     name + "' puts it back as it was (from " + mark->backup + "), and until then every edit but "
                     "repair refuses it\n");
    }
    std::vector<ReportLine> lines;
    for (const Finding& finding : FindDepartures(key)) {
        if (finding.kind != "code-page") continue;
        if (only && EntryNumberOfName(std::wstring(finding.key.begin(), finding.key.end())) != only) continue;
        lines.push_back({finding.kind, "warning: " + finding.message});
    }
    WriteErr(GroupedLines(lines, "favo: ", [&](const std::string&, size_t left) {
        return "warning: " + std::to_string(left) + " more texts of list " + name + " read back changed ('favo check " +
               name + "' names them all)";
    }));
}
