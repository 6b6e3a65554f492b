// Drives FavoOrganizer.exe from another process, as a user would but through window
// messages: finds its windows, reads its ListViews and status bar, fills dialogs and clicks
// their buttons. Keys go through xdotool, the X server's own keyboard, and screenshots
// through ImageMagick: Linux programs, which Wine starts detached, so each is followed by a
// mark file that says it is done.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "favo_runner.h"
#include "favo_test_support.h"
#include "window/resource_ids.h"

// How long a wait for the window to do something lasts before the test fails: what takes a
// moment on a calm machine can take many seconds on a busy one with two cores.
inline constexpr DWORD kShortWaitMs = 120000;
// Once the running test, or one before it in the program, has failed, each later wait lasts
// this long at most: the first failure says what went wrong, and a fault that fails many tests
// ends the program in minutes instead of at CTest's timeout.
inline constexpr DWORD kWaitAfterFailureMs = 15000;

// True when this process runs on an X display (ctest gives each windowed test its own), which
// the organizer and the Linux programs started from here inherit.
bool UseTestDisplay();

// Calls `done` until it is true or `ms` pass; true when it became true. It gives up at once,
// failing the test with the dialog's title and texts, when a running organizer shows a
// dialog or message box that no step of the test waited for (WaitForDialog): the organizer
// said something unexpected, and whatever was awaited cannot come while it is open.
bool WaitUntil(const std::function<bool()>& done, DWORD ms = kShortWaitMs);

// The organizer running in a child process, with its main window found; closed (and killed
// if it does not close) when this goes away.
class Organizer {
public:
    // The FavoOrganizer.exe beside this program, or the one in `folder`.
    explicit Organizer(const std::wstring& folder = L"");
    ~Organizer();
    Organizer(const Organizer&) = delete;
    Organizer& operator=(const Organizer&) = delete;

    HWND window() const { return window_; }
    DWORD processId() const { return processId_; }
    HWND Control(int id) const { return GetDlgItem(window_, id); }
    HWND MainList() const { return Control(IDC_MAIN_LIST); }
    HWND OtherList() const { return Control(IDC_OTHER_LIST); }

    // A menu command: posted, since some open a modal dialog that a sent one would wait for.
    void Command(int id) const;
    // Returns once the organizer has finished the message it was handling and those sent before,
    // since a sent message is taken only between two others (keys and posted messages may still
    // wait); false when it did not answer within the deadline.
    bool Settle() const;
    // Runs the lock timer's tick now, as if it had come; true once it is done.
    bool TickLockTimer() const;
    // Activates the window as a user coming back to it does: the window looks at the lock
    // again (it has no timer while nothing waits for the lock); true once it is done.
    bool Activate() const;
    // Ends it with WM_CLOSE, as the close button does; its exit code (-1 on time-out).
    DWORD Close();

    // A visible dialog box of the organizer whose title holds `title`; nullptr after a wait, or
    // as soon as `instead` holds. The dialog found is one the test expects from then on (see WaitUntil).
    HWND WaitForDialog(const std::wstring& title, DWORD ms = kShortWaitMs,
                       const std::function<bool()>& instead = nullptr) const;
    // True when a dialog box of the organizer whose title holds `title` exists, shown or still
    // to be shown: after Settle, a message box that the message handled last opens.
    bool HasDialog(const std::wstring& title) const;
    // The organizer's open popup menu (a context menu, or one of the menu bar); nullptr after a wait.
    HWND WaitForMenu(DWORD ms = kShortWaitMs) const;
    // True once it has no popup menu open.
    bool MenuClosed(DWORD ms = kShortWaitMs) const;
    // The static texts of a dialog (a message box's message among them), joined by newlines.
    std::wstring DialogTexts(HWND dialog) const;
    // The organizer's next message box: its text, after clicking `button` in it;
    // "(no message box)" when none came.
    std::wstring AnswerMessageBox(int button, DWORD ms = kShortWaitMs) const;

    // "" or, for a visible dialog of the organizer that the test did not wait for, its title
    // and texts; with `fail`, each such dialog fails the test once, when it is first seen.
    std::wstring UnexpectedDialog(const std::wstring& awaitedTitle = L"", bool fail = true) const;

private:
    std::unique_ptr<ChildProcess> process_;
    DWORD processId_ = 0;
    HWND window_ = nullptr;
    mutable std::vector<HWND> expected_;  // the dialogs that WaitForDialog gave
    mutable std::vector<HWND> reported_;  // the unexpected ones the test was failed for
};

// Gives a common file dialog of that title the path and clicks OK; true once it has closed.
bool ChooseFile(const Organizer& organizer, const std::wstring& title, const std::wstring& path);

// Reading and selecting a ListView of another process, whose LVITEM must lie in that process.
int RowCount(HWND view);
std::wstring CellText(HWND view, int row, int column);
// Every row as the window shows it, in the order of the columns on screen:
// #, Name, CabiPath, Path, URL, TAG.
std::vector<std::vector<std::wstring>> ShownRows(HWND view);
int SelectedRowOf(HWND view);
// Where a row is on the screen.
RECT RowRect(HWND view, int row);
// Selects that row alone, with the focus.
void SelectRowOf(HWND view, int row);
// Where a column's header is on the screen (the column as the ListView numbers it).
RECT HeaderRect(HWND view, int column);
// The sort arrow a column's header shows: HDF_SORTUP, HDF_SORTDOWN or 0.
int SortArrowOf(HWND view, int column);
// A tab's title, and where the tab is on the screen.
std::wstring TabText(HWND tabs, int index);
RECT TabRect(HWND tabs, int index);
// True while a tab is highlighted (TCM_HIGHLIGHTITEM), as a drop target is.
bool TabHighlighted(HWND tabs, int index);
// A part of a status bar.
std::wstring StatusPart(HWND status, int part);
// The colour that the screen shows at a point.
COLORREF ScreenPixel(POINT screen);

// WM_GETTEXT, which Wine carries across processes (GetWindowText does not).
std::wstring TextOf(HWND window);
void SetTextOf(HWND window, const std::wstring& text);
// BM_CLICK, posted: a button that opens a modal dialog would keep a sent one waiting.
void Click(HWND button);
bool IsChecked(HWND button);
// The control that has the keyboard focus in the thread that owns `window`.
HWND FocusOf(HWND window);

// Runs a shell command on the Linux side and waits for its end; its exit status, and what it
// wrote to standard output when `output` is given.
int RunLinux(const std::string& command, DWORD ms = kShortWaitMs, std::string* output = nullptr);
// Keys pressed on the X keyboard, in xdotool's names ("ctrl+n", "Tab", "Delete").
void PressKeys(const std::string& keys);
// A mouse button clicked at a point of the screen, with keys held down meanwhile
// ("ctrl", "shift"; "" for none); button 1 is the left one, 3 the right one.
void ClickAt(POINT screen, int button = 1, const std::string& held = "");
// The mouse dragged from one point to another with the left button, keys held meanwhile.
void DragMouse(POINT from, POINT to, const std::string& held = "");
POINT Middle(const RECT& rect);

// The list as the library reads it back: one row of Name, CabiPath, Path, URL and TAG per
// entry, "(none)" for no text.
std::vector<std::vector<std::wstring>> LibraryRows(LONG list);
inline constexpr wchar_t kNone[] = L"(none)";

// Rows as one UTF-8 text, for failure messages: [1|Alpha|(no text)] [2|...]
std::string Format(const std::vector<std::vector<std::wstring>>& rows);

// Saves what the screen shows of the window (frame and all) as a PNG file.
bool Screenshot(HWND window, const std::wstring& file);

// A path on the Linux side for a Windows path (Z:\...), and the other way.
std::string LinuxPath(const std::wstring& windowsPath);
