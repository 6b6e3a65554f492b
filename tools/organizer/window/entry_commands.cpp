// The commands that edit the shown list: each builds one ListEdit, a change from the entries
// read under the lock to those to write, and has the edit session run it.
#include "window/commands.h"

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
Page& PageOf(Organizer& organizer, int list)
{
    return organizer.pages[0].list == list ? organizer.pages[0] : organizer.pages[1];
}

// `seen`, the entry at `row` of `shown`, the list as it was when the user chose it, replaced.
void ReplaceEntry(Organizer& organizer, int list, const std::vector<FavoEntry>& shown, int row, const FavoEntry& seen,
                  const FavoEntry& replacement, const std::string& command, const std::wstring& what)
{
    ListEdit edit{list, command, what, [=](const std::vector<FavoEntry>& before) {
                      return WithShownEntryReplaced(before, shown, seen, row, replacement, ListRefOf(list));
                  }};
    edit.subject = {seen.name};
    edit.acts = {seen};
    DoEdit(organizer, std::move(edit));
}

// Moves change the list's order, which a sorted view does not show: they are refused there.
bool ViewShowsListOrder(Organizer& organizer)
{
    const ViewOrder& order = CurrentPage(organizer).order;
    if (order.InListOrder()) return true;
    Tell(organizer, L"The view is sorted by " + std::wstring(ColumnTitle(order.key)) +
                        L", so entries are not moved: a move changes the list's own order. Click the # header to "
                        L"see the list's order, then move them; or use Sort the list by, which writes the view's "
                        L"order.");
    return false;
}
}  // namespace

void AddEntry(Organizer& organizer)
{
    const Page& page = CurrentPage(organizer);
    if (ListIsFull(page.entries.size())) {
        Tell(organizer, FullListText(WideFromUtf8(ListName(page.list))), MB_ICONWARNING);
        return;
    }
    std::optional<FavoEntry> added = AskForEntry(organizer.window, {L"Add a favorite", L"", L""}, FavoEntry{});
    if (!added) return;
    FavoEntry entry = *added;
    ListEdit edit{page.list, "add", L"add \"" + WideFromUtf8(entry.name.value_or("")) + L"\"",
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
    int list = page.list;
    std::vector<FavoEntry> shown = page.entries;
    std::optional<FavoEntry> changed = AskForEntry(organizer.window, EditTitle(seen), seen);
    if (!changed || *changed == seen) return;
    ReplaceEntry(organizer, list, shown, row, seen, *changed, "edit", L"edit " + EntryWords(seen));
}

void EditAgain(Organizer& organizer, int list, const EntryChangedSince& changed)
{
    Tell(organizer, EditedMeanwhileText(changed.seen, changed.now), MB_ICONWARNING);
    FavoEntry start = TypedOverNow(changed.seen, changed.wanted, changed.now);
    std::vector<FavoEntry> shown = PageOf(organizer, list).entries;
    std::optional<FavoEntry> given = AskForEntry(organizer.window, EditTitle(changed.now), start);
    if (!given || *given == changed.now) return;
    ReplaceEntry(organizer, list, shown, changed.row, changed.now, *given, "edit", L"edit " + EntryWords(changed.now));
}

void RenameEntry(Organizer& organizer)
{
    const Page& page = CurrentPage(organizer);
    int row = SelectedRow(page.view);
    if (row < 0) return;
    SetFocus(page.view);
    ListView_EditLabel(page.view, row);
}

void FinishRename(Organizer& organizer, const NMLVDISPINFOW* info)
{
    const Page& page = CurrentPage(organizer);
    size_t row = static_cast<size_t>(info->item.iItem);
    if (row >= page.shown.entries.size()) return;
    std::wstring given;
    if (info->item.pszText) {
        given = info->item.pszText;
    } else {
        // Esc, or a box left empty, which the ListView reports alike.
        const std::optional<std::wstring>& left = organizer.labelEdit.leftWith;
        if (!left || !RefusedName(*left)) return;
        given = *left;
    }
    FavoEntry seen = page.shown.entries[row];
    FavoEntry renamed = seen;
    renamed.name = Utf8FromWide(given);
    if (renamed == seen) return;
    if (auto refused = RefusedName(given)) {
        Tell(organizer, *refused, MB_ICONWARNING);
        return;
    }
    ReplaceEntry(organizer, page.list, page.entries, page.shown.positions[row], seen, renamed, "rename",
                 L"rename " + EntryWords(seen));
}

void RemoveSelection(Organizer& organizer, const std::wstring& why, const std::wstring& done, const std::wstring& where)
{
    std::vector<PickedEntry> picked = Picked(organizer);
    if (picked.empty()) return;
    int list = CurrentPage(organizer).list;
    ListEdit edit{list, "remove", L"remove " + SelectionWords(picked) + why, [=](const std::vector<FavoEntry>& before) {
                      return WithoutEntries(before, picked, ListRefOf(list));
                  }};
    edit.subject = NamesOf(picked);
    edit.acts = EntriesOf(picked);
    if (!done.empty())
        edit.done = [done, where, names = edit.subject](const HistoryStep&) { return DoneText(done, names, where); };
    DoEdit(organizer, std::move(edit));
}

void ShiftSelection(Organizer& organizer, int by)
{
    std::vector<PickedEntry> picked = Picked(organizer);
    if (picked.empty() || !ViewShowsListOrder(organizer)) return;
    const Page& page = CurrentPage(organizer);
    int edge = by < 0 ? 0 : static_cast<int>(page.entries.size()) - 1;
    if ((by < 0 ? picked.front().row : picked.back().row) == edge) return;  // at the end already
    int list = page.list;
    std::wstring where = picked.size() == 1 ? L" to " + std::to_wstring(picked.front().row + by + 1)
                                            : by < 0 ? L" up" : L" down";
    ListEdit edit{list, "move", L"move " + SelectionWords(picked) + where, [=](const std::vector<FavoEntry>& before) {
                      return WithEntriesShifted(before, picked, by, ListRefOf(list));
                  }};
    edit.subject = NamesOf(picked);
    edit.acts = EntriesOf(picked);
    DoEdit(organizer, std::move(edit));
}

void MoveSelectionTo(Organizer& organizer, int to)
{
    std::vector<PickedEntry> picked = Picked(organizer);
    if (picked.empty() || !ViewShowsListOrder(organizer)) return;
    if (picked.size() == 1 && picked.front().row == to) return;
    int list = CurrentPage(organizer).list;
    ListEdit edit{list, "move", L"move " + SelectionWords(picked) + L" to " + std::to_wstring(to + 1),
                  [=](const std::vector<FavoEntry>& before) { return WithEntriesMovedTo(before, picked, to, ListRefOf(list)); }};
    edit.subject = NamesOf(picked);
    edit.acts = EntriesOf(picked);
    DoEdit(organizer, std::move(edit));
}

void CopySelectionToOtherList(Organizer& organizer, bool move)
{
    std::vector<PickedEntry> picked = Picked(organizer);
    if (picked.empty()) return;
    std::vector<FavoEntry> entries = EntriesOf(picked);
    const Page& other = OtherPage(organizer);
    std::wstring otherName = WideFromUtf8(ListName(other.list));
    std::wstring where = L"to the " + otherName + L" list";
    ListEdit edit{other.list, "copy", L"copy " + SelectionWords(picked) + L" to list " + otherName,
                  [entries](const std::vector<FavoEntry>& before) {
                      return WithEntriesInserted(before, entries, static_cast<int>(before.size()));
                  }};
    edit.subject = NamesOf(picked);
    edit.done = [where, names = edit.subject](const HistoryStep&) { return DoneText(L"Copied", names, where); };
    bool copied = DoEdit(organizer, std::move(edit));
    if (copied && move) RemoveSelection(organizer, L" (moved to list " + otherName + L")", L"Moved", where);
}

void CopySelection(Organizer& organizer)
{
    std::vector<PickedEntry> picked = Picked(organizer);
    if (picked.empty()) return;
    if (!PutEntriesOnClipboard(organizer.window, EntriesOf(picked))) {
        Tell(organizer, L"Copy: another program holds the clipboard, so nothing was copied. Try again.",
             MB_ICONWARNING);
        return;
    }
    organizer.note = DoneText(L"Copied", NamesOf(picked), L"to the clipboard");
    SetStatus(organizer);
}

void CutSelection(Organizer& organizer)
{
    std::vector<FavoEntry> entries = EntriesOf(Picked(organizer));
    if (entries.empty()) return;
    if (!PutEntriesOnClipboard(organizer.window, entries)) {
        Tell(organizer, L"Cut: another program holds the clipboard, so nothing was cut. Try again.", MB_ICONWARNING);
        return;
    }
    RemoveSelection(organizer, L" (cut)", L"Cut", L"to the clipboard");
}

// The clipboard's entries go below the selection, or at the end of the list.
void Paste(Organizer& organizer)
{
    std::optional<std::vector<FavoEntry>> entries;
    try {
        entries = EntriesOnClipboard(organizer.window);
    } catch (const CoreFailure& failure) {
        Tell(organizer, L"Paste: " + WideFromUtf8(failure.what()) + L".", MB_ICONWARNING);
        return;
    }
    if (!entries || entries->empty()) {
        Tell(organizer, L"Paste: the clipboard holds no entries and no lines of text, so nothing was pasted. Copy "
                        L"entries, or lines of text (each one a Name), first.");
        return;
    }
    std::vector<PickedEntry> picked = Picked(organizer);
    int at = picked.empty() ? -1 : picked.back().row + 1;
    std::vector<FavoEntry> added = *entries;
    std::wstring what = added.size() == 1 ? L"paste \"" + WideFromUtf8(added.front().name.value_or("")) + L"\""
                                          : L"paste " + std::to_wstring(added.size()) + L" entries";
    ListEdit edit{CurrentPage(organizer).list, "paste", what, [added, at](const std::vector<FavoEntry>& before) {
                      return WithEntriesInserted(before, added, at < 0 ? static_cast<int>(before.size()) : at);
                  }};
    for (const FavoEntry& entry : added) edit.subject.push_back(entry.name);
    edit.done = [names = edit.subject](const HistoryStep&) { return DoneText(L"Pasted", names, L""); };
    DoEdit(organizer, std::move(edit));
}

void SortListBy(Organizer& organizer, EntryKey key)
{
    Page& page = CurrentPage(organizer);
    if (page.entries.size() < 2) return;
    bool descending = page.order.key == key && page.order.descending;
    if (!DoEdit(organizer, {page.list, "sort", L"sort list " + WideFromUtf8(ListName(page.list)) + L" by " + ColumnTitle(key),
                            [key, descending](const std::vector<FavoEntry>& before) {
                                return SortedBy(before, key, descending);
                            }}))
        return;
    // The list is in that order now: the view shows it as it is.
    page.order = ViewOrder{};
    ShowRows(organizer, page);
}
