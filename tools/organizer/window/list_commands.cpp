// The commands on a list as a whole: import and export through favo's JSON files, the check
// bar's Details, and repair.
#include "window/commands.h"
#include "texts/failure_words.h"
#include "texts/ui_text.h"

#include <commdlg.h>

#include <optional>
#include <string>

#include "core/failure.h"
#include "core/favorites.h"
#include "core/utf8.h"
#include "dialogs/file_dialog.h"
#include "edits/list_edits.h"
#include "edits/repair_run.h"
#include "texts/action_words.h"
#include "texts/list_repair_words.h"
#include "texts/refusal_words.h"
#include "texts/status_text.h"
#include "window/edit_session.h"
#include "window/list_pages.h"

namespace {
// Gives nothing when the dialog was cancelled or failed. `path` serves both ways: it holds the
// suggested name going in and the chosen path coming out.
std::optional<std::wstring> AskForFile(Organizer& organizer, bool save)
{
    wchar_t path[MAX_PATH] = L"";
    if (save) lstrcpyW(path, (L"favorites-" + WideFromUtf8(ListName(CurrentPage(organizer).list)) + L".json").c_str());
    // The filter's pairs, each part ended by a | that stands for the NUL a resource cannot hold.
    std::wstring filter = Text(IDS_JSON_FILTER);
    // The last part's | becomes one NUL and the string's own end is the second, the pair that ends
    // the filter list. `filter` must outlive the dialog, which is given only a pointer to its
    // text.
    for (wchar_t& c : filter)
        if (c == L'|') c = L'\0';
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = organizer.window;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrDefExt = L"json";
    // The dialog itself asks before an existing file is overwritten, so `Export` does not ask
    // again.
    dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                   (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    BOOL chosen = ShowFileDialog(dialog, save);
    if (!chosen) return std::nullopt;
    return std::wstring(path);
}
}  // namespace

void Import(Organizer& organizer, bool replace)
{
    std::optional<std::wstring> file = AskForFile(organizer, false);
    // Run as an edit like the others, so an import can be undone, and can wait for the lock.
    if (file) DoEdit(organizer, ImportEdit(CurrentPage(organizer).list, *file, replace));
}

void Export(Organizer& organizer)
{
    std::optional<std::wstring> file = AskForFile(organizer, true);
    if (!file) return;
    const Page& page = CurrentPage(organizer);
    try {
        // The whole list as last read, also while a filter hides some of its rows.
        ExportEntries(page.entries, *file);
    } catch (const CoreFailure& failure) {
        Tell(organizer, Text(IDS_EXPORT_FAILED, {FailureText(failure)}), MB_ICONWARNING);
        return;
    }
    organizer.note = ExportedText(page.entries.size(), FileNameOf(*file));
    SetStatus(organizer);
}

void ShowCheckDetails(Organizer& organizer)
{
    const Page& page = CurrentPage(organizer);
    if (page.findings.empty()) return;
    Tell(organizer, CheckDetailsText(page.findings, page.list), MB_ICONWARNING);
}

void Repair(Organizer& organizer)
{
    const Page& page = CurrentPage(organizer);
    if (page.findings.empty()) {
        Tell(organizer, Text(IDS_LIST_CLEAN, {ListWords(page.list)}));
        return;
    }
    bool foreign = HasForeignKeys(page.findings);
    std::wstring question = Text(IDS_REPAIR_QUESTION, {ListWords(page.list), CheckBarText(page.findings)});
    UINT buttons = MB_OKCANCEL;
    // With foreign keys there are three answers: Yes passes true to `RunRepair`, No repairs with
    // false, Cancel does nothing. Without them OK also passes false.
    if (foreign) {
        question += Text(IDS_REPAIR_FOREIGN);
        buttons = MB_YESNOCANCEL;
    }
    int answer = MessageBoxW(organizer.window, question.c_str(), Text(IDS_TITLE).c_str(), buttons | MB_ICONQUESTION);
    if (answer == IDCANCEL) return;
    int list = page.list;
    HCURSOR was = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    RepairRun run;
    try {
        run = RunRepair(list, foreign && answer == IDYES);
    } catch (const CoreFailure& failure) {
        SetCursor(was);
        // Read again after a failure too, so that the window shows the list as the stopped repair
        // left it.
        Refresh(organizer);
        Tell(organizer, Text(IDS_REPAIR_STOPPED, {FailureText(failure)}), MB_ICONWARNING);
        return;
    }
    SetCursor(was);
    Refresh(organizer);
    // A repair does not go through `DoEdit`: it is neither queued for the lock nor kept as a step
    // to undo. A held lock therefore gets its own message, and the user has to start the repair
    // again.
    if (run.refused && run.refused->kind != RefusalKind::lockHeld) {
        Tell(organizer, Text(IDS_REPAIR_REFUSED, {RefusalText(*run.refused)}), MB_ICONWARNING);
        return;
    }
    if (run.refused) {
        Tell(organizer, Text(IDS_REPAIR_LOCKED, {LockStateText()}), MB_ICONWARNING);
        return;
    }
    Tell(organizer, RepairDoneText(run.report, list));
}
