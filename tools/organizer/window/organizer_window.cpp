// The organizer's main window: its making, and the routing of its messages to the commands
// (commands.h), the edit session (edit_session.h) and the pages (list_pages.h).
#include "window/organizer_window.h"
#include "texts/failure_words.h"
#include "texts/status_text.h"
#include "texts/ui_text.h"

#include <commctrl.h>
#include <windowsx.h>

#include <memory>
#include <new>
#include <string>

#include "controls/label_edit.h"
#include "controls/list_view.h"
#include "core/utf8.h"
#include "dialogs/help_window.h"
#include "system/dpi.h"
#include "system/window_placement.h"
#include "window/commands.h"
#include "window/edit_session.h"
#include "window/list_pages.h"
#include "window/resource_ids.h"

#include "Quentil.h"

Organizer::Organizer() : pages{Page(FAVO_LIST_MAIN), Page(FAVO_LIST_OTHER)} {}

Organizer::~Organizer()
{
    if (font) DeleteObject(font);
    if (italic) DeleteObject(italic);
}

Organizer* OrganizerOf(HWND window)
{
    return reinterpret_cast<Organizer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void Tell(const Organizer& organizer, const std::wstring& text, UINT icon)
{
    MessageBoxW(organizer.window, text.c_str(), Text(IDS_TITLE).c_str(), MB_OK | icon);
}

namespace {
HWND Child(HWND window, const wchar_t* className, const wchar_t* text, DWORD style, int id)
{
    return CreateWindowExW(0, className, text, WS_CHILD | style, 0, 0, 0, 0, window,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

bool Create(Organizer& organizer, HWND window)
{
    organizer.window = window;
    organizer.dpi = WindowDpi(window);
    organizer.tabs = Child(window, WC_TABCONTROLW, L"", WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, IDC_TABS);
    organizer.findings =
        Child(window, L"STATIC", L"", SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX | SS_ENDELLIPSIS, IDC_FINDINGS);
    organizer.repair = Child(window, L"BUTTON", Text(IDS_REPAIR_BUTTON).c_str(), WS_TABSTOP | BS_PUSHBUTTON, IDC_REPAIR);
    organizer.details = Child(window, L"BUTTON", Text(IDS_DETAILS_BUTTON).c_str(), WS_TABSTOP | BS_PUSHBUTTON, IDC_CHECK_DETAILS);
    organizer.status = Child(window, STATUSCLASSNAMEW, L"", WS_VISIBLE | SBARS_SIZEGRIP, IDC_STATUS);
    organizer.pages[0].view = CreateListView(window, IDC_MAIN_LIST);
    organizer.pages[1].view = CreateListView(window, IDC_OTHER_LIST);
    for (Page& page : organizer.pages) {
        organizer.columns.Attach(page.view);
        if (page.view) WatchSlowClicks(page.view, page.viewData.slowClick);
    }
    organizer.columns.Restore(organizer.dpi);
    if (!organizer.tabs || !organizer.status || !organizer.pages[0].view || !organizer.pages[1].view ||
        !organizer.filter.Create(window, IDC_FILTER_LABEL, IDC_FILTER))
        return false;
    for (int i = 0; i < 2; ++i) {
        std::wstring title = TabTitle(i, 0);
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = title.data();
        SendMessageW(organizer.tabs, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    CreateFonts(organizer);
    organizer.listener->SendTo(window, kListsChanged);
    Refresh(organizer);
    ShowPage(organizer, 0);
    LayOutRowsAhead(CurrentPage(organizer).view);  // while the window is still hidden
    PaceLockTimer(organizer);
    return true;
}

bool ViewHasFocus(Organizer& organizer)
{
    HWND focus = GetFocus(), view = CurrentPage(organizer).view;
    return focus && (focus == view || IsChild(view, focus));
}

LRESULT OnNotify(Organizer& organizer, NMHDR* header)
{
    if (header->hwndFrom == organizer.tabs && header->code == TCN_SELCHANGE) {
        ShowPage(organizer, TabCtrl_GetCurSel(organizer.tabs));
        return 0;
    }
    for (Page& page : organizer.pages) {
        bool fromItsTip = header->code == TTN_GETDISPINFOW && reinterpret_cast<HWND>(header->idFrom) == page.view;
        if (header->hwndFrom != page.view && !fromItsTip) continue;
        LRESULT result = 0;
        if (AnswerListViewNotify(header, page.shown.entries, organizer.italic, page.viewData, result)) return result;
        switch (header->code) {
        case LVN_BEGINLABELEDITW: WatchLabelEdit(ListView_GetEditControl(page.view), organizer.labelEdit); return FALSE;
        case LVN_ENDLABELEDITW: FinishRename(organizer, reinterpret_cast<NMLVDISPINFOW*>(header)); return FALSE;
        case NM_DBLCLK: EditEntry(organizer); return 0;
        case NM_RETURN: EditEntry(organizer); return 0;
        case NM_SETFOCUS: SetStatus(organizer); return 0;
        case LVN_COLUMNCLICK:
            SortViewBy(organizer, KeyOfColumn(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem));
            return 0;
        case LVN_BEGINDRAG: BeginDrag(organizer, page, reinterpret_cast<NMLISTVIEW*>(header)->iItem); return 0;
        default: return 0;
        }
    }
    return 0;
}

LRESULT HandleMessage(Organizer& organizer, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: return Create(organizer, window) ? 0 : -1;
    case WM_SIZE:
        // Minimised, it looks at nothing; restored, it looks at the lock again.
        if (wParam == SIZE_MINIMIZED) {
            PaceLockTimer(organizer);
            return 0;
        }
        Layout(organizer);
        SetStatus(organizer);
        return 0;
    case WM_ACTIVATE:
        // A user coming back to the window sees the lock as it is now.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) SetStatus(organizer);
        break;
    case WM_SHOWWINDOW:
        if (wParam) PostMessageW(window, kLookAgain, 0, 0);  // once it is shown
        else PaceLockTimer(organizer);
        break;
    case kLookAgain: SetStatus(organizer); return 0;
    case WM_DPICHANGED: {
        organizer.dpi = HIWORD(wParam);
        CreateFonts(organizer);
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        Layout(organizer);
        return 0;
    }
    case WM_SETFOCUS: SetFocus(CurrentPage(organizer).view); return 0;
    case WM_NOTIFY: return OnNotify(organizer, reinterpret_cast<NMHDR*>(lParam));
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_FILTER) {
            if (HIWORD(wParam) == EN_CHANGE) OnFilterChanged(organizer);
            return 0;
        }
        RunCommand(organizer, LOWORD(wParam));
        return 0;
    case WM_CONTEXTMENU:
        if (reinterpret_cast<HWND>(wParam) == CurrentPage(organizer).view) {
            ShowRowsMenu(organizer, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        }
        break;
    case WM_INITMENUPOPUP: ShowMenuState(organizer, reinterpret_cast<HMENU>(wParam)); return 0;
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) == organizer.findings) {
            SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_INFOBK));
            SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_INFOTEXT));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_INFOBK));
        }
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: OnDragMouse(organizer, message, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_CAPTURECHANGED: organizer.drag.End(); return 0;
    case kListsChanged: OnListsChanged(organizer); return 0;
    case WM_TIMER:
        if (wParam == IDT_LOCK_PROBE) OnLockTimer(organizer);
        return 0;
    case WM_CLOSE:
        if (!organizer.waiting.empty()) {
            // An edit the user confirmed never vanishes without a word.
            std::wstring question = organizer.waiting.CloseQuestion();
            if (MessageBoxW(window, question.c_str(), Text(IDS_TITLE).c_str(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
                return 0;
        }
        SaveWindowPlacement(window);
        organizer.columns.Save();
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        StopLockTimer(organizer);
        organizer.listener.reset();
        PostQuitMessage(0);
        return 0;
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// No exception may unwind through the system's frames that called the window procedure: one
// that no handler took (memory ran out, say) ends the message with a word to the user.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        // The record made by CreateOrganizerWindow belongs to the window from here on.
        auto* made = static_cast<std::unique_ptr<Organizer>*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(made->release()));
        return DefWindowProcW(window, message, wParam, lParam);
    }
    Organizer* organizer = OrganizerOf(window);
    if (!organizer) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete organizer;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    try {
        return HandleMessage(*organizer, window, message, wParam, lParam);
    } catch (const std::bad_alloc&) {
        MessageBoxW(window, Text(IDS_OUT_OF_MEMORY).c_str(), Text(IDS_TITLE).c_str(), MB_OK | MB_ICONERROR);
    } catch (const CoreFailure& failure) {
        MessageBoxW(window, Text(IDS_FAILED, {FailureText(failure)}).c_str(), Text(IDS_TITLE).c_str(),
                    MB_OK | MB_ICONERROR);
    } catch (const std::exception& failure) {
        MessageBoxW(window, Text(IDS_FAILED, {WideFromUtf8(failure.what())}).c_str(), Text(IDS_TITLE).c_str(),
                    MB_OK | MB_ICONERROR);
    } catch (...) {
        MessageBoxW(window, Text(IDS_UNEXPECTED).c_str(), Text(IDS_TITLE).c_str(), MB_OK | MB_ICONERROR);
    }
    return 0;
}
}  // namespace

void RunCommand(Organizer& organizer, int id)
{
    switch (id) {
    case IDM_IMPORT: Import(organizer, false); break;
    case IDM_IMPORT_REPLACE: Import(organizer, true); break;
    case IDM_EXPORT: Export(organizer); break;
    case IDM_EXIT: SendMessageW(organizer.window, WM_CLOSE, 0, 0); break;
    case IDM_UNDO: TakeBackNext(organizer, false); break;
    case IDM_REDO: TakeBackNext(organizer, true); break;
    case IDM_ADD:
    case IDM_ADD_BY_KEY: AddEntry(organizer); break;
    case IDM_EDIT: EditEntry(organizer); break;
    case IDOK:  // Enter
        if (ViewHasFocus(organizer))
            EditEntry(organizer);
        else if (GetFocus() == organizer.filter.box())
            SetFocus(CurrentPage(organizer).view);
        break;
    case IDCANCEL:  // Esc
        if (organizer.drag.Active())
            ReleaseCapture();  // the drag ends, and nothing is moved
        else if (GetFocus() == organizer.filter.box())
            CloseFilter(organizer);
        else if (!organizer.waiting.empty())
            DropWaitingEdits(organizer);
        break;
    case IDM_RENAME: RenameEntry(organizer); break;
    case IDM_REMOVE: RemoveSelection(organizer); break;
    case IDM_MOVE_UP:
    case IDM_MOVE_UP_BY_KEY: ShiftSelection(organizer, -1); break;
    case IDM_MOVE_DOWN:
    case IDM_MOVE_DOWN_BY_KEY: ShiftSelection(organizer, 1); break;
    case IDM_COPY_TO_OTHER: CopySelectionToOtherList(organizer); break;
    case IDM_MOVE_TO_OTHER: CopySelectionToOtherList(organizer, true); break;
    case IDM_CUT: CutSelection(organizer); break;
    case IDM_COPY: CopySelection(organizer); break;
    case IDM_PASTE: Paste(organizer); break;
    case IDM_SELECT_ALL:
        SelectAllRows(CurrentPage(organizer).view);
        SetFocus(CurrentPage(organizer).view);
        break;
    case IDM_FIND: OpenFilter(organizer); break;
    case IDM_FIND_BOTH: FindInBothLists(organizer); break;
    case IDM_FIND_NEXT: GoToNextRow(organizer, 1); break;
    case IDM_FIND_PREVIOUS: GoToNextRow(organizer, -1); break;
    case IDM_OPEN:
    case IDM_OPEN_URL:
    case IDM_OPEN_PATH: OpenSelected(organizer, id); break;
    case IDM_SORT_BY_NAME:
    case IDM_SORT_BY_CABIPATH:
    case IDM_SORT_BY_PATH:
    case IDM_SORT_BY_URL:
    case IDM_SORT_BY_TAG: SortListBy(organizer, static_cast<EntryKey>(id - IDM_SORT_BY_NAME + 1)); break;
    case IDM_HELP: ShowHelp(organizer.window); break;
    case IDM_SHOW_MAIN: ShowPage(organizer, 0); break;
    case IDM_SHOW_OTHER: ShowPage(organizer, 1); break;
    case IDM_NEXT_LIST: ShowPage(organizer, 1 - organizer.current); break;
    case IDM_REFRESH: Refresh(organizer, true); break;
    case IDM_FIT_COLUMNS: organizer.columns.FollowWindow(); break;
    case IDM_REPAIR:
    case IDC_REPAIR: Repair(organizer); break;
    case IDC_CHECK_DETAILS: ShowCheckDetails(organizer); break;
    case IDM_ABOUT: ShowAbout(organizer.window); break;
    default: break;
    }
}

HWND CreateOrganizerWindow()
{
    // Watching first, then reading: a change made while the lists are read reaches the window.
    // Both before anything else, so that the reading overlaps as much of the start as it can;
    // the reads wait for the watch on their own threads, so the window's thread does not.
    auto organizer = std::make_unique<Organizer>();
    organizer->listener = std::make_unique<ChangeListener>(ChangeListener::Start::dontWait);
    organizer->readAhead = std::make_unique<ListsReadAhead>(organizer->listener->watching());
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    // The caption's small icon given, from the same resource: without it, RegisterClassEx
    // makes one by copying the large icon from its resource again (5 ms of the start under Wine).
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(nullptr, IDI_APPLICATION, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kOrganizerWindowClass;
    if (!RegisterClassExW(&windowClass)) return nullptr;
    organizer->keys = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_ACCELERATORS));
    UINT dpi = WindowDpi(nullptr);
    // The window takes the record at WM_NCCREATE; when it is not made that far, it goes here.
    HMENU menu = LoadUiMenu(IDR_MAIN_MENU);
    // An x86 and an x64 window may be open side by side: the main window's title marks the
    // 32-bit one, as Windows names its own x86 programs (About names either build).
    std::wstring title = sizeof(void*) == 8 ? Text(IDS_TITLE) : Text(IDS_TITLE_32BIT, {Text(IDS_TITLE)});
    HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, kOrganizerWindowClass, title.c_str(),
                                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, Scaled(860, dpi),
                                  Scaled(480, dpi), nullptr, menu, instance, &organizer);
    if (!window && menu) DestroyMenu(menu);
    return window;
}

bool TranslateOrganizerMessage(HWND window, MSG& message)
{
    Organizer* organizer = OrganizerOf(window);
    if (!organizer) return false;
    // While a name is edited in place, its keys (Delete, Enter, Esc) belong to the edit box.
    HWND editing = ListView_GetEditControl(CurrentPage(*organizer).view);
    if (editing && (message.hwnd == editing || IsChild(editing, message.hwnd))) return false;
    if (organizer->filter.KeepsKey(message)) return false;
    if (organizer->altRelease.Swallow(message)) return true;
    if (organizer->keys && TranslateAcceleratorW(window, organizer->keys, &message)) {
        organizer->altRelease.Taken(message);
        return true;
    }
    return IsDialogMessageW(window, &message) != FALSE;
}
