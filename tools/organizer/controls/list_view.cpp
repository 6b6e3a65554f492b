#include "controls/list_view.h"
#include "texts/ui_text.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <string>

#include "core/utf8.h"
#include "system/dpi.h"
#include "core/list_changes.h"
#include "controls/message_watch.h"
#include "controls/tip_text.h"

namespace {
// The Name is the item's own text, so that the ListView edits it in place (F2); the columns
// are then shown in the order of the lists' fields, with the number first.
enum Column { kNameColumn, kNumberColumn, kCabiPathColumn, kPathColumn, kUrlColumn, kTagColumn, kColumns };
static_assert(kColumns == kListColumns);

struct ColumnInfo {
    const wchar_t* title;
    int width;  // at 96 DPI, until the window shares its width among them
};
constexpr ColumnInfo kColumnInfo[kColumns] = {
    {L"Name", 170}, {L"#", 36}, {L"CabiPath", 150}, {L"Path", 150}, {L"URL", 190}, {L"TAG", 80},
};

const std::optional<std::string>* TextOfColumn(const FavoEntry& entry, int column)
{
    switch (column) {
    case kNameColumn: return &entry.name;
    case kCabiPathColumn: return &entry.cabiPath;
    case kPathColumn: return &entry.path;
    case kUrlColumn: return &entry.url;
    case kTagColumn: return &entry.tag;
    default: return nullptr;
    }
}

void CopyText(const std::wstring& text, wchar_t* buffer, int size)
{
    if (!buffer || size <= 0) return;
    lstrcpynW(buffer, text.c_str(), size);
}

std::wstring ShownText(const FavoEntry& entry, int column)
{
    if (column == kNumberColumn) return std::to_wstring(entry.number);
    const std::optional<std::string>* text = TextOfColumn(entry, column);
    if (!text) return L"";
    return *text ? WideFromUtf8(**text) : NoTextShown();
}

bool HasNoText(const FavoEntry& entry, int column)
{
    const std::optional<std::string>* text = TextOfColumn(entry, column);
    return text && !*text;
}

bool RowHasNoText(const FavoEntry& entry)
{
    return !entry.name || !entry.cabiPath || !entry.path || !entry.url || !entry.tag;
}

// Every field of the entry on a line of its own, as much of each as the tooltip keeps.
std::wstring HoverText(const FavoEntry& entry)
{
    std::vector<TipField> fields;
    for (int column : {kNameColumn, kCabiPathColumn, kPathColumn, kUrlColumn, kTagColumn})
        fields.push_back({kColumnInfo[column].title, ShownText(entry, column)});
    return TipOfFields(fields);
}

// The row under the mouse, -1 for none.
int RowAtCursor(HWND view)
{
    LVHITTESTINFO hit = {};
    GetCursorPos(&hit.pt);
    ScreenToClient(view, &hit.pt);
    int row = ListView_HitTest(view, &hit);
    return (hit.flags & LVHT_ONITEM) ? row : -1;
}

constexpr wchar_t kTipProperty[] = L"FavoOrganizer tip";
constexpr UINT_PTR kHoverSubclass = 1;

bool IsMouseButtonOrMove(UINT message)
{
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return true;
    default: return false;
    }
}

// The hover text is a tooltip of the list's own, asked for the row under the mouse each time it
// shows; moving to another row hides it, so that the next one shows that row's entry. The
// mouse's messages are handed to the tip here rather than by the tip's own subclass of the
// view (TTF_SUBCLASS), which would make every message of the view dearer (message_watch.h);
// the tip is found in the view's data, not in its window property, for the same reason.
LRESULT CALLBACK TrackHoveredRow(HWND view, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR viewData)
{
    ListViewData& data = *reinterpret_cast<ListViewData*>(viewData);
    HWND tip = data.tip;
    if (message == WM_MOUSEMOVE) {
        int row = RowAtCursor(view);
        if (row != data.hoveredRow) {
            data.hoveredRow = row;
            SendMessageW(tip, TTM_POP, 0, 0);
        }
    } else if (message == WM_SIZE && ListView_GetItemCount(view) == 0) {
        InvalidateRect(view, nullptr, TRUE);  // the empty list's text stays centred
    } else if (message == WM_NCDESTROY) {
        RemovePropW(view, kTipProperty);
        data.tip = nullptr;
    }
    if (IsMouseButtonOrMove(message)) {
        MSG relayed = {view, message, wParam, lParam, 0, {}};
        SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }
    return PassMessageOn(view, message, wParam, lParam);
}

// The view as the tool of its tip, whose text is asked for each time it shows.
TTTOOLINFOW HoverTool(HWND view, HWND parent)
{
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = parent;
    tool.uId = reinterpret_cast<UINT_PTR>(view);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    return tool;
}

}  // namespace

void GiveHoverText(HWND view, ListViewData& data)
{
    if (!view || data.tip) return;
    HWND parent = GetParent(view);
    // Shown also while the window is not the active one.
    HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0,
                               0, 0, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!tip) return;
    TTTOOLINFOW tool = HoverTool(view, parent);
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 600);  // lines of their own
    SetPropW(view, kTipProperty, tip);  // for those that have only the view
    data.tip = tip;
    WatchMessages(view, TrackHoveredRow, kHoverSubclass, reinterpret_cast<DWORD_PTR>(&data));
}

namespace {

// `share` parts of `a` to 256 - `share` of `b`.
COLORREF Blend(COLORREF a, COLORREF b, int share)
{
    auto mix = [share](BYTE x, BYTE y) { return static_cast<BYTE>((x * share + y * (256 - share)) / 256); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

// The empty view's line, centred below the header.
void DrawEmptyText(HWND view, HDC hdc, const std::wstring& text)
{
    if (text.empty() || ListView_GetItemCount(view) > 0) return;
    RECT area;
    GetClientRect(view, &area);
    area.top = std::max<LONG>(area.top, RowsTop(view));
    UINT dpi = WindowDpi(view);
    InflateRect(&area, -Scaled(8, dpi), 0);
    area.top += Scaled(20, dpi);
    HGDIOBJ was = SelectObject(hdc, reinterpret_cast<HFONT>(SendMessageW(view, WM_GETFONT, 0, 0)));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(hdc, text.c_str(), -1, &area, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(hdc, was);
}

LRESULT CustomDraw(NMLVCUSTOMDRAW* draw, const std::vector<FavoEntry>& entries, HFONT italic,
                   const std::wstring& emptyText)
{
    HWND view = draw->nmcd.hdr.hwndFrom;
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    case CDDS_POSTPAINT: DrawEmptyText(view, draw->nmcd.hdc, emptyText); return CDRF_DODEFAULT;
    case CDDS_ITEMPREPAINT: {
        // Only a row with a missing text is drawn cell by cell: asking about every cell of
        // every row makes the first paint of a full list markedly slower.
        size_t row = draw->nmcd.dwItemSpec;
        if (row < entries.size() && RowHasNoText(entries[row])) return CDRF_NOTIFYSUBITEMDRAW;
        // A row drawn cell by cell may leave the slanted font in the DC for the next row.
        HFONT font = reinterpret_cast<HFONT>(SendMessageW(view, WM_GETFONT, 0, 0));
        if (GetCurrentObject(draw->nmcd.hdc, OBJ_FONT) == italic && font) {
            SelectObject(draw->nmcd.hdc, font);
            return CDRF_NEWFONT;
        }
        return CDRF_DODEFAULT;
    }
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        size_t row = draw->nmcd.dwItemSpec;
        bool selected = ListView_GetItemState(view, static_cast<int>(row), LVIS_SELECTED) & LVIS_SELECTED;
        // The font, colours and state set for one cell stay for the next unless set back.
        if (selected) draw->nmcd.uItemState |= CDIS_SELECTED;
        draw->clrTextBk = ListView_GetTextBkColor(view);
        if (row < entries.size() && HasNoText(entries[row], draw->iSubItem)) {
            SelectObject(draw->nmcd.hdc, italic);
            if (!selected) {
                draw->clrText = GetSysColor(COLOR_GRAYTEXT);
                return CDRF_NEWFONT;
            }
            // A selected row is painted in the selection's colours whatever is asked for: this
            // cell takes the selection's background itself, with its text halfway to it.
            bool focused = GetFocus() == view;
            COLORREF back = GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
            COLORREF text = GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
            draw->nmcd.uItemState &= ~CDIS_SELECTED;
            draw->clrTextBk = back;
            draw->clrText = Blend(text, back, 128);
            return CDRF_NEWFONT;
        }
        draw->clrText = GetSysColor(COLOR_WINDOWTEXT);
        SelectObject(draw->nmcd.hdc, reinterpret_cast<HFONT>(SendMessageW(view, WM_GETFONT, 0, 0)));
        return CDRF_NEWFONT;
    }
    default: return CDRF_DODEFAULT;
    }
}

}  // namespace

HWND CreateListView(HWND parent, int id)
{
    HWND view = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                                WS_CHILD | WS_TABSTOP | WS_CLIPSIBLINGS | LVS_REPORT | LVS_OWNERDATA |
                                    LVS_SHOWSELALWAYS,  // LVS_EDITLABELS: see slow_click.h
                                0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                GetModuleHandleW(nullptr), nullptr);
    if (!view) return nullptr;
    ListView_SetExtendedListViewStyle(view, LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP | LVS_EX_DOUBLEBUFFER);
    for (int column = 0; column < kColumns; ++column) {
        LVCOLUMNW info = {};
        info.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM | LVCF_FMT;
        info.fmt = column == kNumberColumn ? LVCFMT_RIGHT : LVCFMT_LEFT;
        info.pszText = const_cast<wchar_t*>(kColumnInfo[column].title);
        info.cx = kColumnInfo[column].width;
        info.iSubItem = column;
        SendMessageW(view, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&info));
    }
    int order[kColumns] = {kNumberColumn, kNameColumn, kCabiPathColumn, kPathColumn, kUrlColumn, kTagColumn};
    ListView_SetColumnOrderArray(view, kColumns, order);
    return view;
}

void LayOutRowsAhead(HWND view)
{
    // A paint into one pixel of a memory DC: the rows are laid out, and next to none drawn.
    HDC screen = GetDC(nullptr);
    if (!screen) return;
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP pixel = memory ? CreateCompatibleBitmap(screen, 1, 1) : nullptr;
    if (pixel) {
        HGDIOBJ was = SelectObject(memory, pixel);
        SendMessageW(view, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
        SelectObject(memory, was);
        DeleteObject(pixel);
    }
    if (memory) DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

std::wstring CellText(const FavoEntry& entry, int column)
{
    return ShownText(entry, column);
}

int RowsTop(HWND view)
{
    RECT header;
    HWND headerWindow = ListView_GetHeader(view);
    if (!headerWindow || !GetWindowRect(headerWindow, &header)) return 0;
    MapWindowPoints(nullptr, view, reinterpret_cast<POINT*>(&header), 2);
    return header.bottom;
}

HWND TipOf(HWND view)
{
    return static_cast<HWND>(GetPropW(view, kTipProperty));
}

void EnableHoverText(HWND view, bool enabled)
{
    HWND tip = TipOf(view);
    if (!tip) return;
    // A tip without its tool has nothing to show, whatever its timers do meanwhile.
    TTTOOLINFOW tool = HoverTool(view, GetParent(view));
    SendMessageW(tip, TTM_POP, 0, 0);
    SendMessageW(tip, enabled ? TTM_ADDTOOLW : TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void ShowEntries(HWND view, const std::vector<FavoEntry>& shown, const std::vector<FavoEntry>& entries)
{
    // A tip shown over the rows may no longer tell of the row under the mouse.
    if (HWND tip = TipOf(view)) SendMessageW(tip, TTM_POP, 0, 0);
    std::vector<int> rows = SelectedRows(view), kept;
    int focused = ListView_GetNextItem(view, -1, LVNI_FOCUSED), keptFocus = -1;
    for (int row : rows) {
        int found = static_cast<size_t>(row) < shown.size() ? FindEntry(entries, shown[static_cast<size_t>(row)], row) : -1;
        if (found >= 0 && std::find(kept.begin(), kept.end(), found) == kept.end()) kept.push_back(found);
        if (found >= 0 && row == focused) keptFocus = found;
    }
    if (kept.empty() && !rows.empty() && !entries.empty())
        kept.push_back(std::min(rows.front(), static_cast<int>(entries.size()) - 1));
    ListView_SetItemCountEx(view, static_cast<int>(entries.size()), LVSICF_NOSCROLL);
    InvalidateRect(view, nullptr, TRUE);
    SelectRows(view, kept, keptFocus >= 0 ? keptFocus : kept.empty() ? -1 : kept.front());
}

void SetEmptyListText(HWND view, ListViewData& data, const std::wstring& text)
{
    if (data.emptyText == text) return;
    data.emptyText = text;
    if (ListView_GetItemCount(view) == 0) InvalidateRect(view, nullptr, TRUE);
}

int SelectedRow(HWND view)
{
    int focused = ListView_GetNextItem(view, -1, LVNI_FOCUSED | LVNI_SELECTED);
    return focused >= 0 ? focused : ListView_GetNextItem(view, -1, LVNI_SELECTED);
}

std::vector<int> SelectedRows(HWND view)
{
    std::vector<int> rows;
    for (int row = ListView_GetNextItem(view, -1, LVNI_SELECTED); row >= 0;
         row = ListView_GetNextItem(view, row, LVNI_SELECTED))
        rows.push_back(row);
    return rows;
}

void SelectRow(HWND view, int row)
{
    SelectRows(view, row < 0 ? std::vector<int>{} : std::vector<int>{row}, row);
}

void SelectRows(HWND view, const std::vector<int>& rows, int focus)
{
    ListView_SetItemState(view, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (int row : rows) ListView_SetItemState(view, row, LVIS_SELECTED, LVIS_SELECTED);
    if (focus < 0) return;
    ListView_SetItemState(view, focus, LVIS_FOCUSED, LVIS_FOCUSED);
    ListView_SetSelectionMark(view, focus);
    ListView_EnsureVisible(view, focus, FALSE);
}

void SelectAllRows(HWND view)
{
    ListView_SetItemState(view, -1, LVIS_SELECTED, LVIS_SELECTED);
}

EntryKey KeyOfColumn(int column)
{
    switch (column) {
    case kNameColumn: return EntryKey::name;
    case kCabiPathColumn: return EntryKey::cabiPath;
    case kPathColumn: return EntryKey::path;
    case kUrlColumn: return EntryKey::url;
    case kTagColumn: return EntryKey::tag;
    default: return EntryKey::number;
    }
}

std::wstring NoTextShown()
{
    return Text(IDS_NO_TEXT);
}

const wchar_t* ColumnTitle(EntryKey key)
{
    for (int column = 0; column < kColumns; ++column)
        if (KeyOfColumn(column) == key) return kColumnInfo[column].title;
    return L"";
}

void ShowSortArrow(HWND view, EntryKey key, bool descending)
{
    HWND header = ListView_GetHeader(view);
    for (int column = 0; column < kColumns; ++column) {
        HDITEMW item = {};
        item.mask = HDI_FORMAT;
        Header_GetItem(header, column, &item);
        int was = item.fmt;
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        bool sorted = KeyOfColumn(column) == key && (key != EntryKey::number || descending);
        if (sorted) item.fmt |= descending ? HDF_SORTDOWN : HDF_SORTUP;
        // Each item set tells the view and its window, and lays the header out again.
        if (item.fmt != was) Header_SetItem(header, column, &item);
    }
}

int ColumnAt(HWND view, POINT screen)
{
    LVHITTESTINFO hit = {};
    hit.pt = screen;
    ScreenToClient(view, &hit.pt);
    HWND header = ListView_GetHeader(view);
    RECT headerRect;
    if (header && GetWindowRect(header, &headerRect) && PtInRect(&headerRect, screen)) {
        HDHITTESTINFO headerHit = {};
        headerHit.pt = screen;
        ScreenToClient(header, &headerHit.pt);
        return static_cast<int>(SendMessageW(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&headerHit)));
    }
    if (ListView_SubItemHitTest(view, &hit) < 0) return -1;
    return hit.iSubItem;
}

bool AnswerListViewNotify(const NMHDR* header, const std::vector<FavoEntry>& entries, HFONT italic, ListViewData& data,
                          LRESULT& result)
{
    result = 0;
    switch (header->code) {
    case LVN_GETDISPINFOW: {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(header));
        size_t row = static_cast<size_t>(info->item.iItem);
        if ((info->item.mask & LVIF_TEXT) && row < entries.size())
            CopyText(ShownText(entries[row], info->item.iSubItem), info->item.pszText, info->item.cchTextMax);
        return true;
    }
    case TTN_GETDISPINFOW: {
        // The text must outlive this answer: the tooltip copies it after.
        auto* tip = reinterpret_cast<NMTTDISPINFOW*>(const_cast<NMHDR*>(header));
        int row = RowAtCursor(reinterpret_cast<HWND>(header->idFrom));
        data.tipText =
            row >= 0 && static_cast<size_t>(row) < entries.size() ? HoverText(entries[static_cast<size_t>(row)]) : L"";
        tip->lpszText = const_cast<wchar_t*>(data.tipText.c_str());
        return true;
    }
    case NM_CUSTOMDRAW:
        result = CustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(const_cast<NMHDR*>(header)), entries, italic,
                            data.emptyText);
        return true;
    default: return false;
    }
}
