#include "edits/list_edits.h"
#include "texts/ui_text.h"

#include <algorithm>

#include "core/entry_json.h"
#include "core/failure.h"
#include "core/favorites.h"
#include "core/files.h"
#include "core/front_end.h"
#include "core/holder_note.h"
#include "core/list_edit.h"
#include "core/text_file.h"
#include "core/utf8.h"
#include "core/writing.h"
#include "texts/action_words.h"


namespace {
// The holder note goes before the lock does: the window runs on, and another holder later
// must not be taken for it.
struct HolderNoteTakenBack {
    ~HolderNoteTakenBack() { ClearHolderNote(); }
};

std::vector<FavoEntry> EntriesOfFile(const std::string& path)
{
    return EntriesFromJson(Utf8TextOf(ReadWholeFile(path), path), path);
}
}  // namespace

EditOutcome RunEdit(const ListEdit& edit)
{
    EditOutcome outcome;
    std::string listName = ListName(edit.list);
    FrontEnd frontEnd;
    frontEnd.program = "FavoOrganizer";
    frontEnd.command = Utf8FromWide(edit.what);
    frontEnd.backupsInUse = edit.backupsInUse;
    frontEnd.warn = [&outcome](const std::string& warning) { outcome.warnings.push_back(warning); };
    WriteLock lock;
    HolderNoteTakenBack noteTakenBack;  // destroyed before the lock, which is given back last
    try {
        TakeWriteLock(lock, 0, frontEnd);
    } catch (const FavoFailure& failure) {
        if (failure.code == kExitLockHeld) return outcome;
        throw;
    }
    if (edit.takeBack) {
        outcome.step = TakeBack(*edit.takeBack, edit.command, frontEnd);
    } else {
        ListForEdit before = ReadListForEdit(edit.list, listName, edit.command, true);
        ChangedList changed = edit.change(before.entries);
        RequireRoom(0, static_cast<long>(changed.entries.size()), listName);
        std::string backup = RewriteList(edit.list, listName, edit.command, before, changed.entries, frontEnd);
        outcome.step = StepOfEdit(edit.list, Utf8FromWide(edit.what), backup, std::move(before.entries));
        outcome.step.command = edit.command;
        outcome.step.subject = edit.subject;
        outcome.select = changed.select;
        outcome.selectMore = changed.selectMore;
        // A move selects the rows it moved: those are what Undo moves back.
        if (edit.command == "move" && changed.select >= 0) {
            outcome.step.moved = changed.selectMore;
            outcome.step.moved.insert(outcome.step.moved.begin(), changed.select);
        }
    }
    outcome.result = EditResult::done;
    return outcome;
}

ListEdit TakeBackEdit(const HistoryStep& step, const std::string& command)
{
    ListEdit edit;
    edit.list = step.list;
    edit.command = command;
    edit.what = WideFromUtf8(command + " " + step.what);
    edit.takeBack = step;
    return edit;
}

ListEdit ImportEdit(int list, const std::wstring& file, bool replace)
{
    std::string path = Utf8FromWide(file);
    ListEdit edit{list, replace ? "import --replace" : "import", Text(replace ? IDS_WHAT_IMPORT_REPLACE : IDS_WHAT_IMPORT, {file}),
            [path, replace](const std::vector<FavoEntry>& before) {
                std::vector<FavoEntry> added = EntriesOfFile(path);
                ChangedList after{replace ? std::vector<FavoEntry>{} : before,
                                  added.empty() ? -1 : replace ? 0 : static_cast<int>(before.size()), {}};
                after.entries.insert(after.entries.end(), added.begin(), added.end());
                for (int row = 1; row < static_cast<int>(added.size()); ++row) after.selectMore.push_back(after.select + row);
                for (size_t i = 0; i < after.entries.size(); ++i) after.entries[i].number = static_cast<long>(i + 1);
                return after;
            }};
    std::wstring fileName = FileNameOf(file);
    edit.subject = {Utf8FromWide(fileName)};
    edit.done = [fileName, replace](const HistoryStep& step) {
        return ImportedText(replace ? step.left.size() : step.left.size() - std::min(step.left.size(), step.found.size()),
                            fileName, replace);
    };
    return edit;
}

void ExportEntries(const std::vector<FavoEntry>& entries, const std::wstring& file)
{
    WriteWholeFile(Utf8FromWide(file), EntriesToJson(entries), true);
}
