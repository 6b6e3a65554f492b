// The commands that edit the shown list: each builds one ListEdit, a change from the entries
// read under the lock to those to write, and has the edit session run it.
#include "window/commands.h"
#include "texts/failure_words.h"
#include "texts/ui_text.h"

#include <string>
#include <vector>

#include "controls/list_view.h"
#include "core/failure.h"
#include "core/favorites.h"
#include "core/utf8.h"
#include "dialogs/entry_dialog.h"
#include "core/list_changes.h"
#include "edits/seen_entry.h"
#include "system/entry_clipboard.h"
#include "texts/action_words.h"
#include "texts/entry_rules.h"
#include "texts/refusal_words.h"
#include "window/edit_session.h"
#include "window/list_pages.h"
#include "window/selection.h"

namespace {
// A list number that is not the first page's gives the second page, without a further check.
Page& PageOf(Organizer& organizer, int list)
{
    return organizer.pages[0].list == list ? organizer.pages[0] : organizer.pages[1];
}

// `seen`, the entry at `row` of `shown`, the list as it was when the user chose it, replaced.
void ReplaceEntry(Organizer& organizer, int list, const std::vector<FavoEntry>& shown, int row, const FavoEntry& seen,
                  const FavoEntry& replacement, const std::string& command, const std::wstring& what,
                  const std::optional<std::string>& nameInWords)
{
    // The lambda captures by value: an edit that finds the lock held may wait in the queue and run
    // long after this call has returned. `before` is the list as read then, while `shown`, `seen`
    // and `row` still describe the list the user chose from.
    ListEdit edit{list, command, what, [=](const std::vector<FavoEntry>& before) {
                      return WithShownEntryReplaced(before, shown, seen, row, replacement, ListRefOf(list));
                  }};
    edit.subject = {nameInWords};
    edit.acts = {seen};
    DoEdit(organizer, std::move(edit));
}

// Moves change the list's order, which a sorted view does not show: they are refused there.
bool ViewShowsListOrder(Organizer& organizer)
{
    // Says why in a message before giving false, so callers just return.
    const ViewOrder& order = CurrentPage(organizer).order;
    if (order.InListOrder()) return true;
    Tell(organizer, Text(IDS_SORTED_NO_MOVE, {ColumnTitle(order.key)}));
    return false;
}
}  // namespace

void AddEntry(Organizer& organizer)
{
    const Page& page = CurrentPage(organizer);
    // Looked at before the dialog opens, so that nobody fills in an entry the list has no room
    // for. The count is the page's, from its last read.
    if (ListIsFull(page.entries.size())) {
        Tell(organizer, FullListText(ListWords(page.list)), MB_ICONWARNING);
        return;
    }
    std::optional<FavoEntry> added = AskForEntry(organizer.window, {Text(IDS_ADD_TITLE), L"", L""}, FavoEntry{});
    if (!added) return;
    FavoEntry entry = *added;
    // An entry without a name is worded with an empty one. The entry is added to the list as it is
    // when the edit runs, not to the page's copy.
    ListEdit edit{page.list, "add", Text(IDS_WHAT_ADD, {WideFromUtf8(entry.name.value_or(""))}),
                  [entry](const std::vector<FavoEntry>& before) { return WithEntryAdded(before, entry); }};
    edit.subject = {entry.name};
    DoEdit(organizer, std::move(edit));
}

void EditEntry(Organizer& organizer)
{
    auto selected = Selected(organizer);
    if (!selected) return;
    auto [row, seen] = *selected;
    // The list as the dialog opens: another program's change shows in the window meanwhile.
    const Page& page = CurrentPage(organizer);
    // Copied before the dialog opens, because a refresh while it is open replaces `page.entries`.
    // `row` and `seen` belong to this copy, and the edit needs all three to agree to find the
    // entry again.
    int list = page.list;
    std::vector<FavoEntry> shown = page.entries;
    std::wstring what = Text(IDS_WHAT_EDIT, {EntryWordsOf(page, {row, seen})});
    std::optional<std::string> name = NameInWords(page, {row, seen});
    std::optional<FavoEntry> changed = AskForEntry(organizer.window, EditTitle(seen), seen);
    // Cancel, or OK with nothing changed, makes no edit and so no step to undo.
    if (!changed || *changed == seen) return;
    ReplaceEntry(organizer, list, shown, row, seen, *changed, "edit", what, name);
}

void EditAgain(Organizer& organizer, int list, const EntryChangedSince& changed)
{
    Tell(organizer, EditedMeanwhileText(changed.seen, changed.now), MB_ICONWARNING);
    // Built from three states of the entry: as the user first saw it, as the user wanted it, and
    // as it is now.
    FavoEntry start = TypedOverNow(changed.seen, changed.wanted, changed.now);
    std::vector<FavoEntry> shown = PageOf(organizer, list).entries;
    std::optional<FavoEntry> given = AskForEntry(organizer.window, EditTitle(changed.now), start);
    // Compared with the entry as it is now, not with `start`: accepting the dialog untouched still
    // writes what the user typed before. If the entry changes yet again, `DoEdit` comes back here,
    // until the edit is done, waits, is refused for another reason or is given up.
    if (!given || *given == changed.now) return;
    ReplaceEntry(organizer, list, shown, changed.row, changed.now, *given, "edit", Text(IDS_WHAT_EDIT, {EntryWords(changed.now)}),
                 changed.now.name);
}

void RenameEntry(Organizer& organizer)
{
    const Page& page = CurrentPage(organizer);
    int row = SelectedRow(page.view);
    if (row < 0) return;
    // A ListView edits a label only while it has the focus, so this comes first.
    SetFocus(page.view);
    EditNameInPlace(page.view, row);
}

void FinishRename(Organizer& organizer, const NMLVDISPINFOW* info)
{
    const Page& page = CurrentPage(organizer);
    // A negative item number turns into a huge one here, so the one check below covers both ends.
    size_t row = static_cast<size_t>(info->item.iItem);
    if (row >= page.shown.entries.size()) return;
    std::wstring given;
    if (info->item.pszText) {
        given = info->item.pszText;
    } else {
        // Esc, or a box left empty, which the ListView reports alike.
        const std::optional<std::wstring>& left = organizer.labelEdit.leftWith;
        // The text the box was left with tells the two apart: a name that would be accepted means
        // Esc, and nothing happens. One that would be refused goes on, so that the check below can
        // say why.
        if (!left || !RefusedName(*left)) return;
        given = *left;
    }
    // As the list holds it, for the core to find it: not as a value that is not text shows.
    FavoEntry seen = EntryOfRow(page, static_cast<int>(row));
    FavoEntry renamed = seen;
    renamed.name = Utf8FromWide(given);
    // Compared with the shown text rather than with `seen`: where a stored value that is not text
    // shows in words, leaving those words alone must not write them as the name.
    if (renamed.name == page.shown.entries[row].name) return;  // left as the row shows it
    if (auto refused = RefusedName(given)) {
        Tell(organizer, *refused, MB_ICONWARNING);
        return;
    }
    // A row of the view is not a position in the list when a filter or a sort is on. With only
    // positions 2 and 5 shown, row 1 is position 5, and the edit needs the 5.
    int position = page.shown.positions[row];
    ReplaceEntry(organizer, page.list, page.entries, position, seen, renamed, "rename",
                 Text(IDS_WHAT_RENAME, {EntryWordsOf(page, {position, seen})}), NameInWords(page, {position, seen}));
}

void RemoveSelection(Organizer& organizer, UINT what, UINT done, const std::wstring& otherList)
{
    std::vector<PickedEntry> picked = Picked(organizer);
    if (picked.empty()) return;
    int list = CurrentPage(organizer).list;
    // `picked` is copied into the edit with each entry and its row, so a later change of the
    // selection does not alter what a waiting edit removes.
    ListEdit edit{list, "remove", Text(what, {SelectionWords(CurrentPage(organizer), picked), otherList}), [=](const std::vector<FavoEntry>& before) {
                      return WithoutEntries(before, picked, ListRefOf(list));
                  }};
    edit.subject = NamesOf(CurrentPage(organizer), picked);
    edit.acts = EntriesOf(picked);
    // With `done` 0 the edit gets no sentence of its own for the status bar. The lambda keeps
    // copies of `otherList` and the names, since it may run after this call has ended.
    if (done)
        edit.done = [done, otherList, names = edit.subject](const HistoryStep&) { return DoneText(done, names, otherList); };
    DoEdit(organizer, std::move(edit));
}

void ShiftSelection(Organizer& organizer, int by)
{
    std::vector<PickedEntry> picked = Picked(organizer);
    if (picked.empty() || !ViewShowsListOrder(organizer)) return;
    const Page& page = CurrentPage(organizer);
    // The selection stops as a whole when its leading entry is at the end. In a list of 5 moved
    // down, the edge is 4, so rows 2 and 4 both stay where they are.
    int edge = by < 0 ? 0 : static_cast<int>(page.entries.size()) - 1;
    if ((by < 0 ? picked.front().row : picked.back().row) == edge) return;  // at the end already
    int list = page.list;
    // Places are worded from 1, rows count from 0: row 3 moved up gives 3 - 1 + 1, the third
    // place. Several entries have no single place to name, so only the direction is said.
    std::wstring what = picked.size() == 1
                            ? Text(IDS_WHAT_MOVE_TO, {SelectionWords(CurrentPage(organizer), picked), std::to_wstring(picked.front().row + by + 1)})
                            : Text(by < 0 ? IDS_WHAT_MOVE_UP : IDS_WHAT_MOVE_DOWN, {SelectionWords(CurrentPage(organizer), picked)});
    ListEdit edit{list, "move", what, [=](const std::vector<FavoEntry>& before) {
                      return WithEntriesShifted(before, picked, by, ListRefOf(list));
                  }};
    edit.subject = NamesOf(CurrentPage(organizer), picked);
    edit.acts = EntriesOf(picked);
    DoEdit(organizer, std::move(edit));
}

void MoveSelectionTo(Organizer& organizer, int to)
{
    std::vector<PickedEntry> picked = Picked(organizer);
    if (picked.empty() || !ViewShowsListOrder(organizer)) return;
    // Only a single entry can be told here to be in place already; several go on to the edit, and
    // `DoEdit` keeps no step if the list comes out unchanged.
    if (picked.size() == 1 && picked.front().row == to) return;
    int list = CurrentPage(organizer).list;
    ListEdit edit{list, "move", Text(IDS_WHAT_MOVE_TO, {SelectionWords(CurrentPage(organizer), picked), std::to_wstring(to + 1)}),
                  [=](const std::vector<FavoEntry>& before) { return WithEntriesMovedTo(before, picked, to, ListRefOf(list)); }};
    edit.subject = NamesOf(CurrentPage(organizer), picked);
    edit.acts = EntriesOf(picked);
    DoEdit(organizer, std::move(edit));
}

void CopySelectionToOtherList(Organizer& organizer, bool move)
{
    std::vector<PickedEntry> picked = Picked(organizer);
    if (picked.empty()) return;
    std::vector<FavoEntry> entries = EntriesOf(picked);
    const Page& other = OtherPage(organizer);
    std::wstring otherName = ListWords(other.list);
    // The edit is of the other list, though the selection and its words come from this one. The
    // end is taken from `before`, so entries added there meanwhile stay above the copies.
    ListEdit edit{other.list, "copy", Text(IDS_WHAT_COPY, {SelectionWords(CurrentPage(organizer), picked), otherName}),
                  [entries](const std::vector<FavoEntry>& before) {
                      return WithEntriesInserted(before, entries, static_cast<int>(before.size()));
                  }};
    edit.subject = NamesOf(CurrentPage(organizer), picked);
    edit.done = [otherName, names = edit.subject](const HistoryStep&) {
        return DoneText(IDS_COPIED_TO_LIST, names, otherName);
    };
    bool copied = DoEdit(organizer, std::move(edit));
    // Removed only after the copy is done: when the copy is refused or waits, `DoEdit` gives false
    // and the entries stay here. If the removal then fails, they stand in both lists rather than
    // in none.
    if (copied && move) RemoveSelection(organizer, IDS_WHAT_MOVED_AWAY, IDS_MOVED_TO_LIST, otherName);
}

void CopySelection(Organizer& organizer)
{
    std::vector<PickedEntry> picked = Picked(organizer);
    if (picked.empty()) return;
    if (!PutEntriesOnClipboard(organizer.window, EntriesOf(picked))) {
        Tell(organizer, Text(IDS_COPY_BUSY), MB_ICONWARNING);
        return;
    }
    // No edit is run here, so the note and the status bar are set directly.
    organizer.note = DoneText(IDS_COPIED_TO_CLIPBOARD, NamesOf(CurrentPage(organizer), picked));
    SetStatus(organizer);
}

void CutSelection(Organizer& organizer)
{
    std::vector<FavoEntry> entries = EntriesOf(Picked(organizer));
    if (entries.empty()) return;
    // The clipboard is filled first: if that fails, nothing has been removed from the list.
    if (!PutEntriesOnClipboard(organizer.window, entries)) {
        Tell(organizer, Text(IDS_CUT_BUSY), MB_ICONWARNING);
        return;
    }
    RemoveSelection(organizer, IDS_WHAT_CUT, IDS_CUT_TO_CLIPBOARD);
}

// The clipboard's entries go below the selection, or at the end of the list.
void Paste(Organizer& organizer)
{
    std::optional<std::vector<FavoEntry>> entries;
    try {
        entries = EntriesOnClipboard(organizer.window);
    } catch (const CoreFailure& failure) {
        Tell(organizer, Text(IDS_PASTE_FAILED, {FailureText(failure)}), MB_ICONWARNING);
        return;
    }
    if (!entries || entries->empty()) {
        Tell(organizer, Text(IDS_PASTE_NOTHING));
        return;
    }
    std::vector<PickedEntry> picked = Picked(organizer);
    // The row after the last selected one: with rows 1 and 3 selected, 4. No selection gives -1,
    // which the edit turns into the end of the list as it is when it runs.
    int at = picked.empty() ? -1 : picked.back().row + 1;
    std::vector<FavoEntry> added = *entries;
    std::wstring what = added.size() == 1 ? Text(IDS_WHAT_PASTE_ONE, {WideFromUtf8(added.front().name.value_or(""))})
                                          : Text(IDS_WHAT_PASTE_MANY, {std::to_wstring(added.size())});
    ListEdit edit{CurrentPage(organizer).list, "paste", what, [added, at](const std::vector<FavoEntry>& before) {
                      return WithEntriesInserted(before, added, at < 0 ? static_cast<int>(before.size()) : at);
                  }};
    for (const FavoEntry& entry : added) edit.subject.push_back(entry.name);
    edit.done = [names = edit.subject](const HistoryStep&) { return DoneText(IDS_PASTED, names); };
    DoEdit(organizer, std::move(edit));
}

void SortListBy(Organizer& organizer, EntryKey key)
{
    Page& page = CurrentPage(organizer);
    if (page.entries.size() < 2) return;
    // A column the view is sorted by keeps its direction, so the list gets the order on screen;
    // another column sorts ascending.
    bool descending = page.order.key == key && page.order.descending;
    if (!DoEdit(organizer, {page.list, "sort", Text(IDS_WHAT_SORT, {ListWords(page.list), ColumnTitle(key)}),
                            [key, descending](const std::vector<FavoEntry>& before) {
                                return SortedBy(before, key, descending);
                            }}))
        return;
    // The list is in that order now: the view shows it as it is.
    page.order = ViewOrder{};
    // `DoEdit` has already drawn the rows through the old view order, so they are built again
    // after the reset. A sort that was refused or waits does not get here, and the view keeps its
    // order.
    ShowRows(organizer, page);
}
