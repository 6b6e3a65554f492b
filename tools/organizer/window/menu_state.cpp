// The menus' items as they open: Undo and Redo name what they would take back, Add says why
// a full list refuses it, and what needs a selection, more than one entry or the list's own
// order is greyed.
#include "window/commands.h"

#include <optional>

#include "system/menu_log.h"
#include "texts/entry_rules.h"
#include "texts/history_words.h"
#include "window/resource_ids.h"
#include "window/selection.h"

void ShowMenuState(Organizer& organizer, HMENU menu)
{
    auto enable = [menu](int id, bool on) { EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
    auto has = [menu](int id) { return GetMenuState(menu, id, MF_BYCOMMAND) != static_cast<UINT>(-1); };
    for (int id : {IDM_UNDO, IDM_REDO}) {
        if (!has(id)) continue;
        const HistoryStep* step = id == IDM_UNDO ? organizer.history.NextUndo() : organizer.history.NextRedo();
        ModifyMenuW(menu, id, MF_BYCOMMAND | MF_STRING, id,
                    (id == IDM_UNDO ? UndoItemText(step) : RedoItemText(step)).c_str());
        enable(id, step != nullptr);
    }
    const Page& page = CurrentPage(organizer);
    bool full = ListIsFull(page.entries.size());
    if (has(IDM_ADD)) {
        ModifyMenuW(menu, IDM_ADD, MF_BYCOMMAND | MF_STRING, IDM_ADD, AddMenuText(full).c_str());
        enable(IDM_ADD, !full);
    }
    std::optional<FavoEntry> entry;
    if (auto chosen = Selected(organizer)) entry = chosen->second;
    for (int id : {IDM_EDIT, IDM_RENAME, IDM_REMOVE, IDM_COPY_TO_OTHER, IDM_MOVE_TO_OTHER, IDM_CUT, IDM_COPY, IDM_OPEN})
        enable(id, entry.has_value());
    // A sorted view shows no order of the list's own to move an entry in.
    for (int id : {IDM_MOVE_UP, IDM_MOVE_DOWN}) enable(id, entry && page.order.InListOrder());
    enable(IDM_OPEN_URL, entry && entry->url && !entry->url->empty());
    enable(IDM_OPEN_PATH, entry && entry->path && !entry->path->empty());
    bool sortable = page.entries.size() > 1;
    for (int id = IDM_SORT_BY_COLUMN; id <= IDM_SORT_BY_TAG; ++id) enable(id, sortable);
    enable(IDM_FIND_NEXT, !page.shown.entries.empty());
    enable(IDM_FIND_PREVIOUS, !page.shown.entries.empty());
    LogMenuItems(menu);
}
