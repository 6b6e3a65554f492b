/*
 * A ListEdit describes an edit without running it: TakeBackEdit and ImportEdit only fill one in,
 * and RunEdit turns it into the core's request. What has to see the current list sits in the
 * `change` function, which gets the entries read under the lock.
 */
#include "edits/list_edits.h"
#include "texts/ui_text.h"

#include <algorithm>

#include "core/entry_json.h"
#include "core/files.h"
#include "core/front_end.h"
#include "core/text_file.h"
#include "core/utf8.h"
#include "texts/action_words.h"


namespace {
std::vector<FavoEntry> EntriesOfFile(const std::string& path)
{
    return EntriesFromJson(Utf8TextOf(ReadWholeFile(path), path), path);
}
}  // namespace

// A step to take back goes before `change`, which is then not passed on at all.
EditOutcome RunEdit(const ListEdit& edit)
{
    FrontEnd frontEnd;
    frontEnd.program = "FavoOrganizer";
    frontEnd.command = Utf8FromWide(edit.what);
    frontEnd.backupsInUse = edit.backupsInUse;
    EditRequest request;
    request.list = ListRefOf(edit.list);
    request.command = edit.command;
    request.what = Utf8FromWide(edit.what);
    request.subject = edit.subject;
    if (edit.takeBack) {
        request.action = EditAction::takeBack;
        request.step = edit.takeBack;
    } else {
        request.change = edit.change;
    }
    EditOutcome outcome = ::RunEdit(request, frontEnd);
    // A move selects the rows it moved: those are what Undo moves back.
    if (outcome.done && edit.command == "move" && outcome.select >= 0) {
        // The selected row goes first, then the others: select 2 with selectMore {3, 5} gives
        // moved {2, 3, 5}.
        outcome.step.moved = outcome.selectMore;
        outcome.step.moved.insert(outcome.step.moved.begin(), outcome.select);
    }
    return outcome;
}

ListEdit TakeBackEdit(const HistoryStep& step, const std::string& command)
{
    ListEdit edit;
    edit.list = step.list;
    edit.command = command;
    // Any command but "redo" gets the words for Undo.
    edit.what = Text(command == "redo" ? IDS_WHAT_REDO : IDS_WHAT_UNDO, {WideFromUtf8(step.what)});
    edit.takeBack = step;
    return edit;
}

ListEdit ImportEdit(int list, const std::wstring& file, bool replace)
{
    std::string path = Utf8FromWide(file);
    std::wstring fileName = FileNameOf(file);
    // The file by its name: a refusal's reason names the whole path, once.
    std::wstring what = Text(replace ? IDS_WHAT_IMPORT_REPLACE : IDS_WHAT_IMPORT, {QuotedName(Utf8FromWide(fileName))});
    // The file is read when the change runs, not here, so a file that cannot be read shows up in
    // RunEdit. The lambda holds copies, because the edit outlives this call's arguments.
    ListEdit edit{list, replace ? "import --replace" : "import", what,
            [path, replace](const std::vector<FavoEntry>& before) {
                return WithEntriesAppended(before, EntriesOfFile(path), replace);
            }};
    edit.subject = {Utf8FromWide(fileName)};
    edit.done = [fileName, replace](const HistoryStep& step) {
        // After an append, the entries left less those found are the new ones: 10 found and 13
        // left make 3. The minimum keeps the unsigned difference at 0 should fewer be left than
        // found. With `replace`, all that are left came from the file.
        return ImportedText(replace ? step.left.size() : step.left.size() - std::min(step.left.size(), step.found.size()),
                            fileName, replace);
    };
    return edit;
}

void ExportEntries(const std::vector<FavoEntry>& entries, const std::wstring& file)
{
    WriteWholeFile(Utf8FromWide(file), EntriesToJson(entries), true);
}
