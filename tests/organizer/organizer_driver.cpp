/*
 * Drives an organizer that runs as a process of its own and reads back what its windows hold.
 * Organizer starts the program, finds its main window and adds itself to g_running, the list that
 * WaitUntil and WaitForDialog go through so that a dialog no step expects ends a wait early. The
 * functions that read lists, tabs, headers and the status bar place their structures in the other
 * process through RemoteMemory, send a message and copy the answer back. Commands and clicks are
 * posted, so a test has to wait for their effect. Real keys, mouse moves and screenshots go
 * through RunLinux, and LibraryRows asks the library directly for comparison with what the window
 * shows.
 */
#include "organizer_driver.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {
constexpr wchar_t kOrganizerWindowClass[] = L"FavoOrganizerWindow";

// The process id stays 0 when the handle is no longer a window, so such a window matches no
// running organizer.
DWORD ProcessOf(HWND window)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}

// A class name longer than 63 characters comes back cut, and a window that is gone gives an empty
// one.
std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    return name;
}

// The deadline of a wait: shorter once the running test, or one before it, has failed.
DWORD Deadline(DWORD ms)
{
    // HasFailure covers the test that runs now, failed_test_count the ones before it. After one
    // failure a long wait shrinks to kWaitAfterFailureMs, while a wait already shorter keeps its
    // own length.
    bool failed = ::testing::Test::HasFailure() || ::testing::UnitTest::GetInstance()->failed_test_count() > 0;
    return failed ? std::min(ms, kWaitAfterFailureMs) : ms;
}

// A message sent to a window of another process, answered within the deadline of a wait;
// false when no answer came.
bool SendWithin(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& result)
{
    // SendMessageTimeoutW gives 0 both for a timeout and for a window that is gone; GetLastError
    // tells them apart, so nothing may be called between this and that check.
    return SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, Deadline(kShortWaitMs), &result) != 0;
}

// The same, for the messages that ask the window something: an organizer that no longer
// answers fails the test instead of holding it until CTest's timeout.
LRESULT Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    // Only a timeout fails the test here. A window that closed meanwhile answers 0 without a
    // failure, so a caller that polls can simply look again.
    if (!SendWithin(window, message, wParam, lParam, result) && GetLastError() == ERROR_TIMEOUT)
        ADD_FAILURE() << "the window did not answer message 0x" << std::hex << message << " within "
                      << std::dec << Deadline(kShortWaitMs) / 1000 << " s";
    return static_cast<LRESULT>(result);
}

// Memory in the process that owns a window, for messages that carry a pointer.
class RemoteMemory {
public:
    // When the process cannot be opened or the allocation fails, address_ stays null. Write and
    // Read then fail without a report, and the caller's own buffer keeps what it held.
    RemoteMemory(HWND window, size_t size) : size_(size)
    {
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, ProcessOf(window));
        if (process_) address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
    ~RemoteMemory()
    {
        // The memory is released first, because that still needs the process handle.
        if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        if (process_) CloseHandle(process_);
    }
    // A copy would release the same block and close the same handle a second time.
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    // An address in the other process: it may go into a message or a structure sent there, but
    // must not be dereferenced here.
    char* at(size_t offset) const { return static_cast<char*>(address_) + offset; }
    LPARAM param() const { return reinterpret_cast<LPARAM>(address_); }
    void Write(size_t offset, const void* data, size_t size) const
    {
        WriteProcessMemory(process_, at(offset), data, size, nullptr);
    }
    void Read(size_t offset, void* data, size_t size) const
    {
        ReadProcessMemory(process_, at(offset), data, size, nullptr);
    }

private:
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
    size_t size_;
};

// The room for a text in characters, its ending zero included, so at most 4095 characters are
// read.
constexpr int kTextChars = 4096;

// What FindTopWindow looks for and, in `window`, what it found. An empty title matches every
// title, and hiddenToo lets invisible windows match as well.
struct Found {
    DWORD process;
    const wchar_t* className;
    std::wstring title;
    bool hiddenToo = false;
    HWND window = nullptr;
};

// TRUE goes on to the next window and FALSE ends the enumeration, so the first match is the one
// kept.
BOOL CALLBACK FindTopWindow(HWND window, LPARAM param)
{
    auto* found = reinterpret_cast<Found*>(param);
    if (ProcessOf(window) != found->process || (!found->hiddenToo && !IsWindowVisible(window)) ||
        ClassOf(window) != found->className)
        return TRUE;
    // The title comes last because TextOf sends a message to the window and may wait for its
    // answer; windows of other processes are ruled out before they are ever asked. A part of the
    // title is enough.
    if (!found->title.empty() && TextOf(window).find(found->title) == std::wstring::npos) return TRUE;
    found->window = window;
    return FALSE;
}

// Null when no window matches.
HWND FindTop(DWORD process, const wchar_t* className, const std::wstring& title, bool hiddenToo = false)
{
    Found found{process, className, title, hiddenToo};
    EnumWindows(FindTopWindow, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

// The file's whole text without its last line's end.
std::string TextOf(const std::wstring& path)
{
    std::string text = ReadTestFile(path);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

// A value too long for the buffer still counts: the call then returns the size it needs, which is
// above 0. A variable that is missing or empty gives false.
bool UseTestDisplay()
{
    wchar_t display[64] = L"";
    return GetEnvironmentVariableW(L"DISPLAY", display, 64) > 0;
}

namespace {
// The organizers the test runs now, whose dialogs every wait watches.
std::vector<const Organizer*> g_running;

// A wait that watches nothing but `done`.
bool WaitPlainly(const std::function<bool()>& done, DWORD ms)
{
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms. The condition is tested before the time, so it runs at least once even with a wait of 0
    // ms.
    DWORD start = GetTickCount();
    for (;;) {
        if (done()) return true;
        if (GetTickCount() - start >= ms) return false;
        Sleep(20);
    }
}

// A wait that gives up when an organizer shows a dialog the test does not expect; one of
// `awaiting` whose title holds `awaitedTitle` is the one waited for.
bool WaitWatching(const std::function<bool()>& done, DWORD ms, const Organizer* awaiting = nullptr,
                  const std::wstring& awaitedTitle = L"")
{
    // The inner wait also ends with true when it gives up because of a dialog; `came` keeps apart
    // whether the awaited thing really happened.
    bool came = false;
    WaitPlainly(
        [&] {
            if ((came = done())) return true;
            for (const Organizer* organizer : g_running) {
                const std::wstring title = organizer == awaiting ? awaitedTitle : L"";
                if (organizer->UnexpectedDialog(title, false).empty()) continue;
                // What was awaited and the dialogs are looked at one after the other: a dialog
                // that came once what was awaited had come is the next step's to wait for.
                if ((came = done())) return true;
                // The first look was silent and this one records the failure. If the dialog closed
                // between the two, this gives an empty text and the wait goes on.
                if (!organizer->UnexpectedDialog(title).empty()) return true;
            }
            return false;
        },
        Deadline(ms));
    return came;
}
}  // namespace

bool WaitUntil(const std::function<bool()>& done, DWORD ms)
{
    return WaitWatching(done, ms);
}

// An empty folder means the program's own. The path is quoted so that blanks in it do not split
// the command line.
Organizer::Organizer(const std::wstring& folder)
{
    process_ = std::make_unique<ChildProcess>(L"\"" + (folder.empty() ? ProgramDir() : folder) +
                                              L"\\FavoOrganizer.exe\"");
    if (!process_->started()) return;
    processId_ = GetProcessId(process_->handle());
    // A plain wait, as this organizer is not in g_running yet and no dialog of its own could end a
    // watching one.
    WaitPlainly([this] { return (window_ = FindTop(processId_, kOrganizerWindowClass, L"")) != nullptr; },
                kShortWaitMs);
    WaitForInputIdle(process_->handle(), kShortWaitMs);
    // Added even when no main window came, so that a dialog shown in its place is still reported
    // by the next wait. The destructor takes the pointer out again.
    g_running.push_back(this);
}

Organizer::~Organizer()
{
    // Taken out of the list first, so that no later wait looks at an organizer that is going away.
    std::erase(g_running, this);
    if (process_ && process_->started() && process_->ExitCode() == STILL_ACTIVE) Close();
}

// Posted, not sent: a command that opens a modal dialog would not return from a sent message until
// the dialog closed. The caller waits for the effect.
void Organizer::Command(int id) const
{
    PostMessageW(window_, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

// An answer shows that the window's thread handles messages again. Sent messages are taken ahead
// of posted ones, so it does not prove that an earlier Command has run.
bool Organizer::Settle() const
{
    DWORD_PTR ignored = 0;
    return SendWithin(window_, WM_NULL, 0, 0, ignored);
}

// Runs the window's handling of this timer at once, without waiting for the timer's period.
bool Organizer::TickLockTimer() const
{
    DWORD_PTR ignored = 0;
    return SendWithin(window_, WM_TIMER, IDT_LOCK_PROBE, 0, ignored);
}

// Only the message is sent; the window does not become the foreground window by it.
bool Organizer::Activate() const
{
    DWORD_PTR ignored = 0;
    return SendWithin(window_, WM_ACTIVATE, WA_ACTIVE, 0, ignored);
}

DWORD Organizer::Close()
{
    PostMessageW(window_, WM_CLOSE, 0, 0);
    return process_->Wait(Deadline(kShortWaitMs));
}

// Waits for a visible dialog whose title holds `title`, or until `instead` is true, in which case
// the result may be null. The returned dialog counts as expected from then on, so later waits go
// on while it is open.
HWND Organizer::WaitForDialog(const std::wstring& title, DWORD ms, const std::function<bool()>& instead) const
{
    HWND dialog = nullptr;
    WaitWatching([&] { return (dialog = FindTop(processId_, L"#32770", title)) != nullptr || (instead && instead()); },
                 ms, this, title);
    if (dialog && std::find(expected_.begin(), expected_.end(), dialog) == expected_.end()) expected_.push_back(dialog);
    return dialog;
}

// Looks once without waiting, finds hidden dialogs too, and does not mark what it finds as
// expected.
bool Organizer::HasDialog(const std::wstring& title) const
{
    return FindTop(processId_, L"#32770", title, true) != nullptr;
}

namespace {
struct Dialogs {
    DWORD process;
    std::vector<HWND> found;
};

// Always goes on, so that every visible dialog of the process is collected and not just the
// topmost.
BOOL CALLBACK CollectDialog(HWND window, LPARAM param)
{
    auto* dialogs = reinterpret_cast<Dialogs*>(param);
    if (ProcessOf(window) == dialogs->process && IsWindowVisible(window) && ClassOf(window) == L"#32770")
        dialogs->found.push_back(window);
    return TRUE;
}
}  // namespace

// Describes the first open dialog that no step waited for, or gives an empty text when there is
// none. With `fail` it also records a test failure, once for each dialog however many waits meet
// it.
std::wstring Organizer::UnexpectedDialog(const std::wstring& awaitedTitle, bool fail) const
{
    if (!processId_) return L"";
    // Windows may give the handle of a closed dialog to a new window, which would then pass as
    // expected.
    std::erase_if(expected_, [](HWND dialog) { return !IsWindow(dialog); });
    Dialogs dialogs{processId_};
    EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
    for (HWND dialog : dialogs.found) {
        if (std::find(expected_.begin(), expected_.end(), dialog) != expected_.end()) continue;
        std::wstring title = TextOf(dialog);
        // The awaited dialog is passed over but not marked here; WaitForDialog does that once it
        // has the handle.
        if (!awaitedTitle.empty() && title.find(awaitedTitle) != std::wstring::npos) continue;
        std::wstring said = L"\"" + title + L"\" saying \"" + DialogTexts(dialog) + L"\"";
        if (fail && std::find(reported_.begin(), reported_.end(), dialog) == reported_.end()) {
            reported_.push_back(dialog);
            ADD_FAILURE() << "the organizer shows the dialog " << Utf8(said)
                          << ", which no step of the test waits for; every wait gives up while it is open";
        }
        return said;
    }
    return L"";
}

HWND Organizer::WaitForMenu(DWORD ms) const
{
    HWND menu = nullptr;
    WaitUntil([&] { return (menu = FindTop(processId_, L"#32768", L"")) != nullptr; }, ms);
    return menu;
}

// Also true at once when no menu was ever open, so a test that needs one calls WaitForMenu first.
bool Organizer::MenuClosed(DWORD ms) const
{
    return WaitUntil([&] { return FindTop(processId_, L"#32768", L"") == nullptr; }, ms);
}

namespace {
// Joins the visible, non-empty static texts with line breaks, which is how a message box's words
// are read.
BOOL CALLBACK CollectStatic(HWND child, LPARAM param)
{
    auto* texts = reinterpret_cast<std::wstring*>(param);
    if (ClassOf(child) == L"Static" && IsWindowVisible(child)) {
        std::wstring text = TextOf(child);
        if (!text.empty()) *texts += (texts->empty() ? L"" : L"\n") + text;
    }
    return TRUE;
}
}  // namespace

std::wstring Organizer::DialogTexts(HWND dialog) const
{
    std::wstring texts;
    EnumChildWindows(dialog, CollectStatic, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

// The words are read before the click, as the box is gone after it. Without a box the placeholder
// comes back, so a comparison of the text fails with a readable message.
std::wstring Organizer::AnswerMessageBox(int button, DWORD ms) const
{
    HWND box = WaitForDialog(L"Favorites Organizer", ms);
    if (!box) return L"(no message box)";
    std::wstring said = DialogTexts(box);
    Click(GetDlgItem(box, button));
    WaitUntil([&] { return !IsWindow(box); });
    return said;
}

// The file name box of a common file dialog: an edit box, or the one inside a combo box.
namespace {
HWND FileNameBox(HWND dialog)
{
    for (int id : {0x47c, 0x480}) {
        HWND control = GetDlgItem(dialog, id);
        if (!control) continue;
        // An edit box directly inside the control is the one to fill; with none, the control
        // itself takes the text.
        HWND inside = FindWindowExW(control, nullptr, L"Edit", nullptr);
        return inside ? inside : control;
    }
    return nullptr;
}
}  // namespace

// False when the dialog or its name box does not come, or when the dialog stays open after OK.
bool ChooseFile(const Organizer& organizer, const std::wstring& title, const std::wstring& path)
{
    HWND dialog = organizer.WaitForDialog(title);
    HWND name = dialog ? FileNameBox(dialog) : nullptr;
    if (!name) return false;
    SetTextOf(name, path);
    Click(GetDlgItem(dialog, IDOK));
    return WaitUntil([&] { return !IsWindow(dialog); });
}

int RowCount(HWND view)
{
    return static_cast<int>(Ask(view, LVM_GETITEMCOUNT, 0, 0));
}

std::wstring CellText(HWND view, int row, int column)
{
    // One block holds the item and, right behind it, the text buffer. pszText has to be the
    // buffer's address in the other process, because the list view writes there.
    RemoteMemory memory(view, sizeof(LVITEMW) + kTextChars * sizeof(wchar_t));
    LVITEMW item = {};
    item.iSubItem = column;
    item.pszText = reinterpret_cast<wchar_t*>(memory.at(sizeof(LVITEMW)));
    item.cchTextMax = kTextChars;
    memory.Write(0, &item, sizeof item);
    LRESULT length = Ask(view, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), memory.param());
    // The message answers with the number of characters copied, so exactly that many are read. No
    // answer gives 0 and so an empty text.
    std::wstring text(static_cast<size_t>(length), L'\0');
    memory.Read(sizeof(LVITEMW), text.data(), text.size() * sizeof(wchar_t));
    return text;
}

// The cells come in the order the columns are shown, not the order of their indices: with an order
// of 1, 0, 2 each row starts with the text of column 1.
std::vector<std::vector<std::wstring>> ShownRows(HWND view)
{
    HWND header = reinterpret_cast<HWND>(Ask(view, LVM_GETHEADER, 0, 0));
    int columns = static_cast<int>(Ask(header, HDM_GETITEMCOUNT, 0, 0));
    std::vector<int> order(static_cast<size_t>(columns));
    {
        RemoteMemory memory(view, order.size() * sizeof(int));
        Ask(view, LVM_GETCOLUMNORDERARRAY, static_cast<WPARAM>(columns), memory.param());
        memory.Read(0, order.data(), order.size() * sizeof(int));
    }
    std::vector<std::vector<std::wstring>> rows;
    // The count is asked for anew before each row, so the loop also ends when rows disappear while
    // it reads.
    for (int row = 0; row < RowCount(view); ++row) {
        std::vector<std::wstring> cells;
        for (int column : order) cells.push_back(CellText(view, row, column));
        rows.push_back(cells);
    }
    return rows;
}

int SelectedRowOf(HWND view)
{
    // Starting from -1 includes row 0 in the search; without a selected row the answer is -1.
    return static_cast<int>(Ask(view, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

RECT RowRect(HWND view, int row)
{
    RemoteMemory memory(view, sizeof(RECT));
    // LVM_GETITEMRECT takes the kind of rectangle it should give in `left`, so the structure is
    // written before it is read.
    RECT rect = {LVIR_BOUNDS, 0, 0, 0};
    memory.Write(0, &rect, sizeof rect);
    Ask(view, LVM_GETITEMRECT, static_cast<WPARAM>(row), memory.param());
    memory.Read(0, &rect, sizeof rect);
    // With no target window the points become screen coordinates, which the mouse functions need.
    // The 2 stands for the rectangle's two corners.
    MapWindowPoints(view, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT HeaderRect(HWND view, int column)
{
    HWND header = reinterpret_cast<HWND>(Ask(view, LVM_GETHEADER, 0, 0));
    // Memory opened through the view serves the header too, as both belong to one process.
    RemoteMemory memory(view, sizeof(RECT));
    RECT rect = {};
    Ask(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), memory.param());
    memory.Read(0, &rect, sizeof rect);
    MapWindowPoints(header, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// HDF_SORTUP, HDF_SORTDOWN, or 0 for a column without an arrow; -1 when the header gave no item.
int SortArrowOf(HWND view, int column)
{
    HWND header = reinterpret_cast<HWND>(Ask(view, LVM_GETHEADER, 0, 0));
    RemoteMemory memory(view, sizeof(HDITEMW));
    HDITEMW item = {};
    item.mask = HDI_FORMAT;
    memory.Write(0, &item, sizeof item);
    if (!Ask(header, HDM_GETITEMW, static_cast<WPARAM>(column), memory.param())) return -1;
    memory.Read(0, &item, sizeof item);
    return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
}

std::wstring TabText(HWND tabs, int index)
{
    RemoteMemory memory(tabs, sizeof(TCITEMW) + kTextChars * sizeof(wchar_t));
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = reinterpret_cast<wchar_t*>(memory.at(sizeof(TCITEMW)));
    item.cchTextMax = kTextChars;
    memory.Write(0, &item, sizeof item);
    std::wstring text(kTextChars, L'\0');
    // Puts an ending zero at the buffer's start, so that a message that writes nothing reads back
    // as an empty text.
    memory.Write(sizeof(TCITEMW), text.data(), sizeof(wchar_t));
    Ask(tabs, TCM_GETITEMW, static_cast<WPARAM>(index), memory.param());
    memory.Read(sizeof(TCITEMW), text.data(), text.size() * sizeof(wchar_t));
    // TCM_GETITEMW tells no length, so the text ends at its first zero.
    text.resize(wcsnlen(text.c_str(), text.size()));
    return text;
}

RECT TabRect(HWND tabs, int index)
{
    RemoteMemory memory(tabs, sizeof(RECT));
    RECT rect = {};
    Ask(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), memory.param());
    memory.Read(0, &rect, sizeof rect);
    MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void SelectRowOf(HWND view, int row)
{
    RemoteMemory memory(view, sizeof(LVITEMW));
    LVITEMW item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    memory.Write(0, &item, sizeof item);
    // Index -1 addresses all rows, and a state of 0 under this mask clears selection and focus
    // everywhere before the one row gets them.
    Ask(view, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), memory.param());  // that row alone
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    memory.Write(0, &item, sizeof item);
    Ask(view, LVM_SETITEMSTATE, static_cast<WPARAM>(row), memory.param());
}

bool TabHighlighted(HWND tabs, int index)
{
    RemoteMemory memory(tabs, sizeof(TCITEMW));
    TCITEMW item = {};
    item.mask = TCIF_STATE;
    // Limits the answer to the highlight, apart from the tab's other states.
    item.dwStateMask = TCIS_HIGHLIGHTED;
    memory.Write(0, &item, sizeof item);
    if (!SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(index), memory.param())) return false;
    memory.Read(0, &item, sizeof item);
    return (item.dwState & TCIS_HIGHLIGHTED) != 0;
}

// Reads the whole screen's picture, so a window lying over the point gives its colour. A point off
// the screen gives CLR_INVALID.
COLORREF ScreenPixel(POINT screen)
{
    HDC dc = GetDC(nullptr);
    COLORREF colour = GetPixel(dc, screen.x, screen.y);
    ReleaseDC(nullptr, dc);
    return colour;
}

std::wstring StatusPart(HWND status, int part)
{
    RemoteMemory memory(status, kTextChars * sizeof(wchar_t));
    // The low word is the length; the high word tells how the part is drawn. SB_GETTEXTW takes no
    // buffer size, so a part's text must stay below kTextChars.
    LRESULT length = LOWORD(Ask(status, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0));
    Ask(status, SB_GETTEXTW, static_cast<WPARAM>(part), memory.param());
    std::wstring text(static_cast<size_t>(length), L'\0');
    memory.Read(0, text.data(), text.size() * sizeof(wchar_t));
    return text;
}

// The system itself carries the text of WM_GETTEXT between processes, so a local buffer does and
// no RemoteMemory is needed. Sent as a message, it also reads edit boxes of another process.
std::wstring TextOf(HWND window)
{
    wchar_t text[kTextChars] = L"";
    LRESULT length = Ask(window, WM_GETTEXT, kTextChars, reinterpret_cast<LPARAM>(text));
    return std::wstring(text, static_cast<size_t>(length));
}

void SetTextOf(HWND window, const std::wstring& text)
{
    Ask(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// Posted, so that a button that opens or closes a dialog does not hold the test. What the click
// does has to be waited for.
void Click(HWND button)
{
    PostMessageW(button, BM_CLICK, 0, 0);
}

bool IsChecked(HWND button)
{
    return Ask(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

HWND FocusOf(HWND window)
{
    // GetFocus knows only the calling thread's focus; this asks the thread that owns the window.
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

std::string LinuxPath(const std::wstring& windowsPath)
{
    using UnixName = char*(CDECL*)(const wchar_t*);
    // Looked up once. The function is exported by Wine's kernel32 and missing on Windows itself,
    // where the path is then empty.
    static const auto unixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixName) return "";
    char* name = unixName(windowsPath.c_str());
    if (!name) return "";
    // Copied before the name goes back to the process heap it came from.
    std::string path = name;
    HeapFree(GetProcessHeap(), 0, name);
    return path;
}

// Gives the command's exit status, or -1 when it could not start, did not end in time or left no
// number. The command stands inside double quotes, so it may hold single quotes but no double
// ones. Only the standard output of its last part goes to `output`.
int RunLinux(const std::string& command, DWORD ms, std::string* output)
{
    static int counter = 0;
    std::wstring mark = TempFolder() + L"organizer-linux-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                        std::to_wstring(++counter) + L".done";
    // A mark left by an earlier process with the same id would end the wait before the command had
    // run.
    DeleteFileW(mark.c_str());
    std::string linuxMark = LinuxPath(mark);
    std::wstring out = mark + L".out";
    // Wine starts a Linux program without a handle to wait on, so the shell leaves the
    // status in a file, written whole under another name first.
    std::string line = "/bin/sh -c \"" + command + " >'" + linuxMark + ".out'; echo $? >'" + linuxMark +
                       ".part' && mv '" + linuxMark + ".part' '" + linuxMark + "'\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Plainly: a dialog that opens meanwhile does not end the Linux program.
    if (!WaitPlainly([&] { return GetFileAttributesW(mark.c_str()) != INVALID_FILE_ATTRIBUTES; }, ms)) return -1;
    std::string status = TextOf(mark);
    if (output) *output = TextOf(out);
    DeleteFileW(mark.c_str());
    DeleteFileW(out.c_str());
    // atoi gives 0 for a text that is no number, which would read as success; hence the look at
    // the first digit.
    return status.empty() || !std::isdigit(static_cast<unsigned char>(status[0])) ? -1 : std::atoi(status.c_str());
}

// Crops the window's rectangle out of the whole screen, so anything covering it is in the picture.
// A window 760 by 420 at 20, 20 gives the crop "760x420+20+20".
bool Screenshot(HWND window, const std::wstring& file)
{
    RECT rect;
    if (!GetWindowRect(window, &rect)) return false;
    // An old picture must not pass for the new one if the shot fails.
    DeleteFileW(file.c_str());
    std::string crop = std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top) + "+" +
                       std::to_string(rect.left) + "+" + std::to_string(rect.top);
    return RunLinux("import -window root -crop " + crop + " +repage '" + LinuxPath(file) + "'") == 0;
}

// The keys go to whatever has the keyboard focus on the display, so the window has to be in the
// foreground first.
void PressKeys(const std::string& keys)
{
    RunLinux("xdotool key --delay 80 " + keys);
}

namespace {
// Starts with a blank so that it can be appended as it is: "ctrl" with "keydown" gives " keydown
// ctrl", and no keys give nothing.
std::string Held(const std::string& keys, const char* how)
{
    return keys.empty() ? "" : std::string(" ") + how + " " + keys;
}

std::string At(POINT point)
{
    return std::to_string(point.x) + " " + std::to_string(point.y);
}
}  // namespace

POINT Middle(const RECT& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void ClickAt(POINT screen, int button, const std::string& held)
{
    RunLinux("xdotool mousemove " + At(screen) + Held(held, "keydown") + " sleep 0.1 click " + std::to_string(button) +
             Held(held, "keyup"));
}

void DragMouse(POINT from, POINT to, const std::string& held)
{
    // A first short move, from y 50 to 58 for example, passes the distance at which a drag begins
    // before the pointer goes to its target.
    POINT started = {from.x, from.y + 8};
    // The held keys go down only at the target and come up after the button, so they are down at
    // the moment of the drop.
    RunLinux("xdotool mousemove " + At(from) + " mousedown 1 sleep 0.2 mousemove " + At(started) +
             " sleep 0.2 mousemove " + At(to) + Held(held, "keydown") + " sleep 0.3 mouseup 1" + Held(held, "keyup"));
}

// Reads the list through the library in the test's own process, whatever the window shows. Entries
// are numbered from 1.
std::vector<std::vector<std::wstring>> LibraryRows(LONG list)
{
    std::vector<std::vector<std::wstring>> rows;
    LONG count = GetFavoCount(list);
    for (LONG number = 1; number <= count; ++number) {
        OwnedRecord record;
        record->Number.vt = VT_I4;
        record->Number.lVal = number;
        std::vector<std::wstring> row;
        if (GetFavoData(list, record.get()) != 1) {
            // An entry that cannot be read keeps its place, so the rows after it still match their
            // numbers.
            rows.push_back({L"(unreadable)"});
            continue;
        }
        for (const VARIANT* slot : {&record->Name, &record->CabiPath, &record->Path, &record->URL, &record->TAG})
            row.push_back(TextOf(*slot).value_or(kNone));
        rows.push_back(row);
    }
    return rows;
}

// For failure messages: two rows give "[One|cabi] [Two|] ", and no rows give "nothing".
std::string Format(const std::vector<std::vector<std::wstring>>& rows)
{
    std::wstring text;
    for (const std::vector<std::wstring>& row : rows) {
        text += L"[";
        for (size_t i = 0; i < row.size(); ++i) text += (i ? L"|" : L"") + row[i];
        text += L"] ";
    }
    std::string utf8 = Utf8(text);
    return utf8.empty() ? "nothing" : utf8;
}
