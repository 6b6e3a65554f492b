#include "texts/list_repair_words.h"

#include "core/failure.h"
#include "core/favorites.h"
#include "core/finding_words.h"
#include "core/utf8.h"

#include "Quentil.h"

namespace {
std::wstring Wide(const std::string& text)
{
    return WideFromUtf8(text);
}

size_t StepsOf(const RepairReport& report, const std::string& kind)
{
    size_t count = 0;
    for (const RepairStep& step : report.steps) count += step.kind == kind;
    return count;
}

std::wstring FileName(const std::string& path)
{
    return Wide(path.substr(path.find_last_of("\\/") + 1));
}
}  // namespace

std::wstring CheckBarText(const std::vector<Finding>& findings)
{
    std::vector<std::string> problems = ProblemsInUserWords(findings);
    if (problems.empty()) return L"";
    std::wstring text = Wide(ProblemCount(problems.size())) + L" in this list: " + Wide(problems.front());
    if (problems.size() > 1) text += L"; and " + std::to_wstring(problems.size() - 1) + L" more";
    return text;
}

std::wstring CheckDetailsText(const std::vector<Finding>& findings, const std::string& listName)
{
    std::vector<std::string> problems = ProblemsInUserWords(findings);
    std::wstring text = L"The " + Wide(listName) + L" list needs repair: " + Wide(ProblemCount(problems.size())) +
                        L".\n";
    for (const std::string& problem : problems) text += L"\n\x2022 " + Wide(problem);
    text += L"\n\nRepair numbers the entries 1, 2, 3... again, copying each as it is, after it has saved the "
            L"list in a backup file.";
    return text;
}

std::wstring RepairFirstText(const std::vector<Finding>& findings)
{
    std::vector<std::string> problems = ProblemsInUserWords(findings);
    std::wstring text = L"Repair the list first: ";
    text += problems.empty() ? L"it holds what the library cannot give back" : Wide(problems.front());
    if (problems.size() > 1) text += L" (and " + std::to_wstring(problems.size() - 1) + L" more)";
    return text + L". Nothing was changed. The Repair button above the list, or List > Repair, mends it.";
}

bool HasForeignKeys(const std::vector<Finding>& findings)
{
    for (const Finding& finding : findings)
        if (finding.kind == "foreign-key" || finding.kind == "entry-subkey") return true;
    return false;
}

std::wstring RepairDoneText(const RepairReport& report, const std::string& listName)
{
    std::wstring list = Wide(listName);
    switch (report.outcome) {
    case RepairOutcome::clean: return L"The " + list + L" list is clean: nothing to repair.";
    case RepairOutcome::nothingToDo:
        return L"Nothing was changed: the entries of the " + list + L" list are numbered 1, 2, 3... already, and "
               L"repair leaves the rest as it is.";
    default: break;
    }
    std::wstring text;
    if (report.outcome == RepairOutcome::stoppedEdit)
        text = L"The " + list + L" list is back as it was before an edit that was stopped before it had finished.";
    else
        text = L"Repaired the " + list + L" list: " + Wide(Entries(report.entries)) +
               (report.entries ? L", numbered 1 to " + std::to_wstring(report.entries) : L"") + L".";
    size_t deleted = StepsOf(report, "keys deleted that are not entries") + StepsOf(report, "keys of entries deleted");
    if (deleted) text += L" Deleted " + std::to_wstring(deleted) + (deleted == 1 ? L" key that was not an entry." : L" keys that were not entries.");
    // Entries that go are counted, never silently: the backup below keeps them.
    size_t pastLimit = StepsOf(report, kEntriesDeletedPastLimit);
    if (pastLimit)
        text += L" Deleted " + Wide(Entries(static_cast<long>(pastLimit))) + L" past the " +
                std::to_wstring(FAVO_MAX_ENTRIES) + L" a list holds.";
    size_t dropped = StepsOf(report, kEntriesDropped);
    if (dropped)
        text += L" Dropped " + Wide(Entries(static_cast<long>(dropped))) + L" that the list did not hold before the "
                L"stopped edit.";
    std::vector<Finding> left = FindDepartures(report.after);
    if (!left.empty()) {
        text += L"\n\nLeft as it is:";
        for (const std::string& problem : ProblemsInUserWords(left)) text += L"\n\x2022 " + Wide(problem);
    }
    text += L"\n\nThe list as it was is saved in " + FileName(report.backup) + L", in the backup folder "
            L"(%LOCALAPPDATA%\\Quentil\\Backups).";
    return text;
}
