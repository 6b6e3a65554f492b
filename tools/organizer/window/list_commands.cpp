// The commands on a list as a whole: import and export through favo's JSON files, the check
// bar's Details, and repair.
#include "window/commands.h"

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
std::optional<std::wstring> AskForFile(Organizer& organizer, bool save)
{
    wchar_t path[MAX_PATH] = L"";
    if (save) lstrcpyW(path, (L"favorites-" + WideFromUtf8(ListName(CurrentPage(organizer).list)) + L".json").c_str());
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = organizer.window;
    dialog.lpstrFilter = L"JSON files (*.json)\0*.json\0All files (*.*)\0*.*\0";
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrDefExt = L"json";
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
    if (file) DoEdit(organizer, ImportEdit(CurrentPage(organizer).list, *file, replace));
}

void Export(Organizer& organizer)
{
    std::optional<std::wstring> file = AskForFile(organizer, true);
    if (!file) return;
    const Page& page = CurrentPage(organizer);
    try {
        ExportEntries(page.entries, *file);
    } catch (const CoreFailure& failure) {
        Tell(organizer, L"Export: " + WideFromUtf8(failure.what()), MB_ICONWARNING);
        return;
    }
    organizer.note = ExportedText(page.entries.size(), FileNameOf(*file));
    SetStatus(organizer);
}

void ShowCheckDetails(Organizer& organizer)
{
    const Page& page = CurrentPage(organizer);
    if (page.findings.empty()) return;
    Tell(organizer, CheckDetailsText(page.findings, ListName(page.list)), MB_ICONWARNING);
}

void Repair(Organizer& organizer)
{
    const Page& page = CurrentPage(organizer);
    std::string listName = ListName(page.list);
    if (page.findings.empty()) {
        Tell(organizer, L"The " + WideFromUtf8(listName) + L" list is clean: nothing to repair.");
        return;
    }
    bool foreign = HasForeignKeys(page.findings);
    std::wstring question = L"Repair the " + WideFromUtf8(listName) + L" list? " + CheckBarText(page.findings) +
                            L".\n\nIts entries are numbered 1, 2, 3... again, each copied as it is, after the list is "
                            L"saved in a backup file.";
    UINT buttons = MB_OKCANCEL;
    if (foreign) {
        question += L"\n\nAlso delete the keys that are not entries? They hold no favorites, but they make the list "
                    L"look longer than it is.\nYes: repair and delete them. No: repair and keep them. Cancel: change "
                    L"nothing.";
        buttons = MB_YESNOCANCEL;
    }
    int answer = MessageBoxW(organizer.window, question.c_str(), kTitle, buttons | MB_ICONQUESTION);
    if (answer == IDCANCEL) return;
    int list = page.list;
    HCURSOR was = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    RepairRun run;
    try {
        run = RunRepair(list, foreign && answer == IDYES);
    } catch (const CoreFailure& failure) {
        SetCursor(was);
        Refresh(organizer);
        Tell(organizer, L"Repair stopped: " + WideFromUtf8(failure.what()) + L". What it did so far loses nothing; "
                        L"repair again to go on.", MB_ICONWARNING);
        return;
    }
    SetCursor(was);
    Refresh(organizer);
    if (run.refused && run.refused->kind != RefusalKind::lockHeld) {
        Tell(organizer, L"Repair was not done: " + RefusalText(*run.refused), MB_ICONWARNING);
        return;
    }
    if (run.refused) {
        Tell(organizer, L"Another program holds the write lock of the favorites lists, so the list was not repaired "
                        L"and nothing was changed.\n(" + LockStateText() + L")\n\nRepair again when the lock is free.",
             MB_ICONWARNING);
        return;
    }
    Tell(organizer, RepairDoneText(run.report, listName));
}
