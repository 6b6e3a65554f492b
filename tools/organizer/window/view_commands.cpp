// The commands that change what the view shows, not the list: its order, the filter, the
// next row, opening an entry, the drag of rows (whose drop is an edit) and the rows' menu.
#include "window/commands.h"
#include "texts/ui_text.h"

#include <string>
#include <vector>

#include "controls/context_menu.h"
#include "controls/list_view.h"
#include "dialogs/find_dialog.h"
#include "core/utf8.h"
#include "system/entry_opener.h"
#include "window/list_pages.h"
#include "window/resource_ids.h"
#include "texts/action_words.h"
#include "window/selection.h"

namespace {
// Where the dragged rows would go if let go at `screen`.
DropTarget DropAt(Organizer& organizer, POINT screen)
{
    const Page& page = CurrentPage(organizer);
    std::vector<int> picked;
    for (const PickedEntry& entry : Picked(organizer)) picked.push_back(entry.row);
    return organizer.drag.TargetAt(screen, page.shown, page.entries.size(), picked, page.order.InListOrder());
}

// Rows dropped on others move there; dropped on the other list's tab, they are copied to
// that list, or moved with Shift.
void FinishDrag(Organizer& organizer, POINT screen)
{
    DropTarget target = DropAt(organizer, screen);
    ReleaseCapture();
    organizer.drag.End();
    if (target.onTab)
        CopySelectionToOtherList(organizer, GetKeyState(VK_SHIFT) < 0);
    else if (target.to >= 0)
        MoveSelectionTo(organizer, target.to);
}
}  // namespace

void SortViewBy(Organizer& organizer, EntryKey key)
{
    Page& page = CurrentPage(organizer);
    page.order = key == EntryKey::number && page.order.key != EntryKey::number ? ViewOrder{}
                                                                              : ClickedOrder(page.order, key);
    ShowRows(organizer, page);
    SetStatus(organizer);
}

void GoToNextRow(Organizer& organizer, int by)
{
    const Page& page = CurrentPage(organizer);
    int rows = static_cast<int>(page.shown.entries.size());
    if (rows == 0) return;
    int row = SelectedRow(page.view);
    row = row < 0 ? (by > 0 ? 0 : rows - 1) : (row + by + rows) % rows;
    SelectRow(page.view, row);
    SetFocus(page.view);
}

void OpenFilter(Organizer& organizer)
{
    organizer.filter.Open();
    Layout(organizer);
}

void OnFilterChanged(Organizer& organizer)
{
    for (Page& page : organizer.pages) ShowRows(organizer, page);
    SetStatus(organizer);
}

void CloseFilter(Organizer& organizer)
{
    if (!organizer.filter.Close()) return;
    OnFilterChanged(organizer);
    Layout(organizer);
    SetFocus(CurrentPage(organizer).view);
}

void FindInBothLists(Organizer& organizer)
{
    std::vector<SearchedList> lists = {{Text(IDS_FIND_LIST_MAIN), &organizer.pages[0].entries},
                                       {Text(IDS_FIND_LIST_OTHER), &organizer.pages[1].entries}};
    std::optional<FoundEntry> found = ShowFindDialog(organizer.window, lists);
    // The lists may have changed while the dialog was open: an entry gone is not looked for.
    if (!found || found->position >= static_cast<int>(organizer.pages[found->list].entries.size())) return;
    Page& page = organizer.pages[found->list];
    ShowPage(organizer, static_cast<int>(found->list));
    if (RowOfPosition(page.shown, found->position) < 0) CloseFilter(organizer);  // it hid the entry
    SelectPositions(page, found->position, {});
    SetFocus(page.view);
}

// Ctrl+Enter: the URL in the browser when the entry has one, else the Path in Explorer.
void OpenSelected(Organizer& organizer, int how)
{
    auto selected = Selected(organizer);
    if (!selected) return;
    const FavoEntry& entry = selected->second;
    std::wstring url = WideFromUtf8(entry.url.value_or("")), path = WideFromUtf8(entry.path.value_or(""));
    bool openUrl = how == IDM_OPEN_URL || (how == IDM_OPEN && (!url.empty() || path.empty()));
    std::optional<std::wstring> refused =
        openUrl ? OpenUrl(organizer.window, url) : ShowPathInExplorer(organizer.window, path);
    if (refused) Tell(organizer, Text(IDS_OPEN_REFUSED, {EntryWords(entry), *refused}), MB_ICONWARNING);
}

void BeginDrag(Organizer& organizer, Page& page, int row)
{
    organizer.drag.Begin(page.view, organizer.tabs, 1 - organizer.current, row);
    SetCapture(organizer.window);
}

void OnDragMouse(Organizer& organizer, UINT message, POINT client)
{
    if (!organizer.drag.Active()) return;
    POINT screen = client;
    ClientToScreen(organizer.window, &screen);
    if (message == WM_MOUSEMOVE)
        organizer.drag.Show(DropAt(organizer, screen));
    else
        FinishDrag(organizer, screen);
}

void ShowRowsMenu(Organizer& organizer, POINT screen)
{
    const Page& page = CurrentPage(organizer);
    ContextChoice choice = ShowContextMenu(organizer.window, page.view, screen, page.order.key);
    if (choice.command == IDM_SORT_BY_COLUMN)
        SortListBy(organizer, choice.column);
    else if (choice.command)
        RunCommand(organizer, choice.command);
}
