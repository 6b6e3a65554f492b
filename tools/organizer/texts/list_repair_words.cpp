/*
 * Words what a check found in a list and what a repair did to it. Findings pass through
 * ProblemsShown, which merges some kinds into one line, so the counts of problems are of lines,
 * not of findings. RepairDoneText takes its opening from the report's outcome, counts the steps by
 * kind, and searches the repaired list again for what is left. UnmendedText adds the entries that
 * the user has to see to.
 */
#include "texts/list_repair_words.h"
#include "texts/ui_text.h"

#include <algorithm>

#include "core/carried_entries.h"
#include "core/failure.h"
#include "core/utf8.h"
#include "texts/action_words.h"
#include "texts/finding_words.h"

#include "Quentil.h"

namespace {
std::wstring Wide(const std::string& text)
{
    return WideFromUtf8(text);
}

size_t StepsOf(const RepairReport& report, const std::string& kind)
{
    size_t count = 0;
    // The comparison adds 1 or 0.
    for (const RepairStep& step : report.steps) count += step.kind == kind;
    return count;
}

std::wstring FileName(const std::string& path)
{
    // Without a separator npos + 1 wraps round to 0, so the whole path is kept.
    return Wide(path.substr(path.find_last_of("\\/") + 1));
}
}  // namespace

std::wstring CheckBarText(const std::vector<Finding>& findings)
{
    std::vector<std::wstring> problems = ProblemsShown(findings);
    if (problems.empty()) return L"";
    std::wstring text = Text(IDS_CHECK_BAR, {CountText(IDS_PROBLEMS, problems.size()), problems.front()});
    if (problems.size() > 1) text += Text(IDS_AND_MORE, {std::to_wstring(problems.size() - 1)});
    return text;
}

std::wstring CheckDetailsText(const std::vector<Finding>& findings, int list)
{
    std::vector<std::wstring> problems = ProblemsShown(findings);
    std::wstring text = Text(IDS_CHECK_DETAILS, {ListWords(list), CountText(IDS_PROBLEMS, problems.size())});
    for (const std::wstring& problem : problems) text += L"\n\x2022 " + problem;
    text += Text(IDS_REPAIR_EXPLAINED);
    return text;
}

std::wstring RepairFirstText(const std::vector<Finding>& findings)
{
    std::vector<std::wstring> problems = ProblemsShown(findings);
    // The findings may yield no line at all, and front() on an empty vector is undefined, hence
    // the general words.
    std::wstring first = problems.empty() ? Text(IDS_REPAIR_FIRST_UNKNOWN) : problems.front();
    std::wstring more = problems.size() > 1 ? Text(IDS_AND_MORE_PAREN, {std::to_wstring(problems.size() - 1)}) : L"";
    return Text(IDS_REPAIR_FIRST, {first, more});
}

bool HasForeignKeys(const std::vector<Finding>& findings)
{
    for (const Finding& finding : findings)
        if (finding.kind == "foreign-key" || finding.kind == "entry-subkey") return true;
    return false;
}

namespace {
// At most this many entries are named in one sentence.
constexpr size_t kEntriesNamed = 5;

// The entries that repair leaves as they are, since what they hold is not text, and what the
// user can do about them; "" when there are none. Keys inside entries are the Repair question's.
std::wstring UnmendedText(const std::vector<Finding>& left)
{
    std::vector<long> rows;
    for (const Finding& finding : left) {
        long row = RowOfFinding(finding);
        // A key inside an entry is left out although it may make the entry unwritable, because
        // HasForeignKeys reports it separately.
        bool unmended = finding.kind == "no-name" || (MakesEntryUnwritable(finding) && finding.kind != "entry-subkey");
        // One entry can have several findings, so its row is kept once; a negative row belongs to
        // no entry.
        if (unmended && row >= 0 && std::find(rows.begin(), rows.end(), row) == rows.end()) rows.push_back(row);
    }
    if (rows.empty()) return L"";
    size_t named = std::min(rows.size(), kEntriesNamed);
    std::wstring numbers;
    // Rows count from 0 and the numbers shown from 1. Three rows end with the last separator; of
    // seven, five are named with plain separators and "2 more" follows, as `named` is then not the
    // full count.
    for (size_t i = 0; i < named; ++i)
        numbers += (i == 0 ? std::wstring() : i + 1 == named && named == rows.size() ? Text(IDS_LAST_SEPARATOR)
                                                                                    : Text(IDS_LIST_SEPARATOR)) +
                   std::to_wstring(rows[i] + 1);
    if (rows.size() > named) numbers += Text(IDS_AND_MORE_PAREN, {std::to_wstring(rows.size() - named)});
    return CountText(IDS_UNMENDED, rows.size(), {numbers});
}
}  // namespace

std::wstring RepairDoneText(const RepairReport& report, int listNumber)
{
    std::wstring list = ListWords(listNumber);
    // Both cases return here, so the sentence on the saved backup is added only for the outcomes
    // that go on below.
    switch (report.outcome) {
    case RepairOutcome::clean: return Text(IDS_LIST_CLEAN, {list});
    case RepairOutcome::nothingToDo: return Text(IDS_NOTHING_TO_REPAIR, {list}) + UnmendedText(report.found);
    default: break;
    }
    std::wstring text;
    if (report.outcome == RepairOutcome::stoppedEdit)
        text = Text(IDS_STOPPED_EDIT_UNDONE, {list});
    else
        text = Text(IDS_REPAIRED, {list, CountText(IDS_ENTRY_COUNT, static_cast<size_t>(report.entries)),
                                   report.entries ? Text(IDS_NUMBERED, {std::to_wstring(report.entries)}) : L""});
    // StepsOf compares whole strings, so these two must match the kinds in the report letter for
    // letter, or the count stays 0 and the deletion goes unmentioned.
    size_t deleted = StepsOf(report, "keys deleted that are not entries") + StepsOf(report, "keys of entries deleted");
    if (deleted) text += CountText(IDS_DELETED_KEYS, deleted);
    // Entries that go are counted, never silently: the backup below keeps them.
    size_t pastLimit = StepsOf(report, kEntriesDeletedPastLimit);
    if (pastLimit)
        text += CountText(IDS_DELETED_PAST_LIMIT, pastLimit, {std::to_wstring(FAVO_MAX_ENTRIES)});
    size_t dropped = StepsOf(report, kEntriesDropped);
    if (dropped)
        text += CountText(IDS_DROPPED_NEW, dropped);
    // Looks at the list as it is after the repair, not at report.found, so that problems already
    // mended are not listed again.
    std::vector<Finding> left = FindDepartures(report.after);
    if (!left.empty()) {
        text += Text(IDS_LEFT_AS_IS);
        for (const std::wstring& problem : ProblemsShown(left)) text += L"\n\x2022 " + problem;
        text += UnmendedText(left);
    }
    text += Text(IDS_BACKUP_SAVED, {FileName(report.backup)});
    return text;
}
