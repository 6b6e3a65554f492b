// The organizer from the keyboard alone: real keystrokes on the X server (xdotool), which Wine
// turns into the messages a Windows keyboard gives. Texts typed are ASCII: xdotool changes
// other characters on the way. And the mouse: a row dragged onto another moves there.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "organizer_fixture.h"

namespace {
using Rows = std::vector<std::vector<std::wstring>>;

class OrganizerKeys : public OrganizerFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OrganizerFixture::SetUp());
        Start({{L"A", L"ca"}, {L"B"}, {L"C", nullptr, L"pc"}});
    }
};

TEST_F(OrganizerKeys, TabGoesRoundTheControlsBothWays)
{
    HWND tabs = organizer().Control(IDC_TABS);
    PressKeys("Tab");
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(window()) == tabs; }));
    PressKeys("Tab");
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(window()) == view(); }));
    PressKeys("shift+Tab");
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(window()) == tabs; }));
    // On the tabs, the arrows choose the list.
    PressKeys("Right");
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(organizer().OtherList()); }));
    PressKeys("ctrl+1");
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(view()); }));
    PressKeys("ctrl+Tab");
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(organizer().OtherList()); }));
}

TEST_F(OrganizerKeys, CtrlNTabAndEnterAddAnEntry)
{
    PressKeys("ctrl+n");
    HWND dialog = organizer().WaitForDialog(L"Add a favorite");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(dialog) == GetDlgItem(dialog, IDC_NAME); }));
    RunLinux("xdotool type --delay 40 Keyed");
    PressKeys("Tab");
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(dialog) == GetDlgItem(dialog, IDC_HAS_CABIPATH); }));
    // The field of a cleared box is disabled, so Tab passes it by until Space checks the box.
    PressKeys("space");
    EXPECT_TRUE(WaitUntil([&] {
        return IsChecked(GetDlgItem(dialog, IDC_HAS_CABIPATH)) && IsWindowEnabled(GetDlgItem(dialog, IDC_CABIPATH));
    }));
    PressKeys("Tab");
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(dialog) == GetDlgItem(dialog, IDC_CABIPATH); }));
    RunLinux("xdotool type --delay 40 cp");
    // The mnemonic of the TAG box checks it: an empty TAG text.
    PressKeys("alt+t");
    EXPECT_TRUE(WaitUntil([&] { return IsChecked(GetDlgItem(dialog, IDC_HAS_TAG)); }));
    PressKeys("Return");
    EXPECT_TRUE(ShowsNames({L"A", L"B", L"C", L"Keyed"}));
    const std::vector<std::vector<std::wstring>> read = LibraryRows(1);
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read.back(), (std::vector<std::wstring>{L"Keyed", L"cp", kNone, kNone, L""}));
}

TEST_F(OrganizerKeys, EscCancelsTheDialog)
{
    std::string before = Everything();
    PressKeys("ctrl+n");
    HWND dialog = organizer().WaitForDialog(L"Add a favorite");
    ASSERT_TRUE(dialog);
    RunLinux("xdotool type --delay 40 Never");
    PressKeys("Escape");
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    EXPECT_EQ(Everything(), before);
    // Enter on a row opens it for editing; Esc closes that too.
    PressKeys("Down Return");
    HWND edit = organizer().WaitForDialog(L"Edit entry 2");
    ASSERT_TRUE(edit);
    EXPECT_EQ(TextOf(GetDlgItem(edit, IDC_NAME)), L"B");
    PressKeys("Escape");
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(edit); }));
    EXPECT_EQ(Everything(), before);
}

TEST_F(OrganizerKeys, DeleteRemovesAndCtrlZPutsBack)
{
    std::string before = Everything();
    PressKeys("Down Delete");
    EXPECT_TRUE(ShowsNames({L"A", L"C"}));
    EXPECT_EQ(LibraryNames(1), (std::vector<std::wstring>{L"A", L"C"}));
    PressKeys("ctrl+z");
    EXPECT_TRUE(ShowsNames({L"A", L"B", L"C"}));
    EXPECT_EQ(Everything(), before);
}

TEST_F(OrganizerKeys, CtrlYRedoesWhatCtrlZUndid)
{
    PressKeys("Delete");
    EXPECT_TRUE(ShowsNames({L"B", L"C"}));
    PressKeys("ctrl+z");
    EXPECT_TRUE(ShowsNames({L"A", L"B", L"C"}));
    PressKeys("ctrl+y");
    EXPECT_TRUE(ShowsNames({L"B", L"C"}));
    EXPECT_EQ(LibraryNames(1), (std::vector<std::wstring>{L"B", L"C"}));
}

TEST_F(OrganizerKeys, F2RenamesAndEscKeepsTheName)
{
    PressKeys("F2");
    HWND edit = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (edit = reinterpret_cast<HWND>(SendMessageW(view(), LVM_GETEDITCONTROL, 0, 0))); }));
    RunLinux("xdotool type --delay 40 Z");  // replaces the selected name
    PressKeys("Return");
    EXPECT_TRUE(ShowsNames({L"Z", L"B", L"C"}));
    EXPECT_EQ(LibraryRows(1), (std::vector<std::vector<std::wstring>>{{L"Z", L"ca", kNone, kNone, kNone},
                                                                      {L"B", kNone, kNone, kNone, kNone},
                                                                      {L"C", kNone, L"pc", kNone, kNone}}));
    // Delete inside the name being edited deletes a character, not the entry.
    PressKeys("F2");
    ASSERT_TRUE(WaitUntil([&] { return SendMessageW(view(), LVM_GETEDITCONTROL, 0, 0) != 0; }));
    PressKeys("Home Delete Escape");
    EXPECT_TRUE(WaitUntil([&] { return SendMessageW(view(), LVM_GETEDITCONTROL, 0, 0) == 0; }));
    // Delete came before Escape, whose handling is now over.
    EXPECT_TRUE(organizer().Settle());
    EXPECT_TRUE(ShowsNames({L"Z", L"B", L"C"}));
    EXPECT_EQ(LibraryNames(1), (std::vector<std::wstring>{L"Z", L"B", L"C"}));
}

TEST_F(OrganizerKeys, AltDownAndAltUpMoveTheEntry)
{
    PressKeys("alt+Down");
    EXPECT_TRUE(ShowsNames({L"B", L"A", L"C"}));
    PressKeys("alt+Down");
    EXPECT_TRUE(ShowsNames({L"B", L"C", L"A"}));
    EXPECT_EQ(LibraryNames(1), (std::vector<std::wstring>{L"B", L"C", L"A"}));
    PressKeys("alt+Up");
    EXPECT_TRUE(ShowsNames({L"B", L"A", L"C"}));
    EXPECT_EQ(LibraryNames(1), (std::vector<std::wstring>{L"B", L"A", L"C"}));
    const std::vector<std::vector<std::wstring>> shown = ShownRows(view());
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1], (std::vector<std::wstring>{L"2", L"A", L"ca", kNoText, kNoText, kNoText}));
    EXPECT_EQ(SelectedRowOf(view()), 1);
}

// Alt held for a shortcut and let go leaves no menu bar active: the next Down moves the
// selection instead of opening the File menu.
TEST_F(OrganizerKeys, AfterAltUpOrAltDownTheNextDownMovesTheSelection)
{
    struct Case {
        const char* keys;
        std::vector<std::wstring> names;
        int selectedAfterMove;
    } cases[] = {
        {"alt+Up", {L"B", L"A", L"C"}, 0},
        {"alt+Down", {L"A", L"C", L"B"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ResetFavoState();
        AddDirect(1, {{L"A"}, {L"B"}, {L"C"}});
        organizer().Command(IDM_REFRESH);
        ASSERT_TRUE(ShowsNames({L"A", L"B", L"C"}));
        SelectRowOf(view(), 1);
        PressKeys(c.keys);
        ASSERT_TRUE(ShowsNames(c.names));
        ASSERT_TRUE(WaitUntil([&] { return SelectedRowOf(view()) == c.selectedAfterMove; }));
        // Towards the middle row: Up from the first row or Down from the last would move nothing.
        const char* next = c.selectedAfterMove == 0 ? "Down" : "Up";
        PressKeys(next);
        EXPECT_TRUE(WaitUntil([&] { return SelectedRowOf(view()) == 1; }))
            << next << " after " << c.keys << " left row " << SelectedRowOf(view()) << " selected";
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(window(), nullptr), &info));
        EXPECT_FALSE(info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE)) << "the menu bar is active";
        EXPECT_EQ(FocusOf(window()), view());
        if (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE)) PressKeys("Escape Escape");
    }
}

TEST_F(OrganizerKeys, DraggingARowOntoAnotherMovesItThere)
{
    RECT from = RowRect(view(), 0), to = RowRect(view(), 2);
    int x = from.left + 60, y = (from.top + from.bottom) / 2, toY = (to.top + to.bottom) / 2;
    RunLinux("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " mousedown 1 sleep 0.2 mousemove " +
             std::to_string(x) + " " + std::to_string(y + 8) + " sleep 0.2 mousemove " + std::to_string(x) + " " +
             std::to_string(toY) + " sleep 0.2 mouseup 1");
    EXPECT_TRUE(ShowsNames({L"B", L"C", L"A"}));
    EXPECT_EQ(LibraryNames(1), (std::vector<std::wstring>{L"B", L"C", L"A"}));
    EXPECT_EQ(SelectedRowOf(view()), 2);
}

namespace {
struct Tip {
    DWORD process;
    HWND window = nullptr;
};
BOOL CALLBACK FindTip(HWND window, LPARAM param)
{
    auto* tip = reinterpret_cast<Tip*>(param);
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == tip->process && IsWindowVisible(window) && lstrcmpW(name, L"tooltips_class32") == 0) {
        tip->window = window;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

TEST_F(OrganizerKeys, RestingTheMouseOnARowShowsTheWholeEntry)
{
    RECT row = RowRect(view(), 2);
    RunLinux("xdotool mousemove " + std::to_string(row.left + 40) + " " + std::to_string((row.top + row.bottom) / 2));
    Tip tip{organizer().processId()};
    ASSERT_TRUE(WaitUntil([&] {
        EnumWindows(FindTip, reinterpret_cast<LPARAM>(&tip));
        return tip.window != nullptr;
    }));
    std::wstring text;
    EXPECT_TRUE(WaitUntil([&] { return (text = TextOf(tip.window)).find(L"Name: C") == 0; })) << Format({{text}});
    EXPECT_NE(text.find(L"Path: pc"), std::wstring::npos) << Format({{text}});
    EXPECT_NE(text.find(L"URL: (no text)"), std::wstring::npos) << Format({{text}});
}
}  // namespace

// The other list's hover text is made when that list is first shown: from then on its rows
// show their own entries, and the first list's still show theirs.
TEST_F(OrganizerKeys, TheOtherListShowsItsEntriesOnHoverOnceShown)
{
    AddDirect(2, {{L"Other", L"co", L"po"}});
    HWND other = organizer().OtherList();
    ASSERT_TRUE(WaitUntil([&] { return RowCount(other) == 1; })) << "the other list never showed its entry";
    PressKeys("ctrl+2");
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(other); }));
    const struct {
        const char* what;
        const char* keys;  // that show the list
        HWND view;
        int row;
        const wchar_t* starts;  // the tip's text
    } cases[] = {
        {"the other list", nullptr, other, 0, L"Name: Other\r\nCabiPath: co\r\nPath: po"},
        {"the first list again", "ctrl+1", view(), 2, L"Name: C\r\nCabiPath: (no text)\r\nPath: pc"},
    };
    for (const auto& c : cases) {
        if (c.keys) PressKeys(c.keys);
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(c.view); })) << c.what;
        RECT row = RowRect(c.view, c.row);
        RunLinux("xdotool mousemove " + std::to_string(row.left + 40) + " " + std::to_string((row.top + row.bottom) / 2));
        Tip tip{organizer().processId()};
        std::wstring text;
        EXPECT_TRUE(WaitUntil([&] {
            tip.window = nullptr;
            EnumWindows(FindTip, reinterpret_cast<LPARAM>(&tip));
            return tip.window && (text = TextOf(tip.window)).find(c.starts) == 0;
        })) << c.what << ": " << Format({{text}});
        RunLinux("xdotool mousemove 0 0");  // off the rows: the tip goes, and the next shows anew
        EXPECT_TRUE(WaitUntil([&] {
            tip.window = nullptr;
            EnumWindows(FindTip, reinterpret_cast<LPARAM>(&tip));
            return tip.window == nullptr;
        })) << c.what << ": the tip stays off the rows";
    }
}

namespace {
HWND WaitForTip(DWORD process, DWORD ms = kShortWaitMs)
{
    Tip tip{process};
    WaitUntil([&] {
        tip.window = nullptr;
        EnumWindows(FindTip, reinterpret_cast<LPARAM>(&tip));
        return tip.window != nullptr;
    }, ms);
    return tip.window;
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}
}  // namespace

// Texts of 2,000 characters without a blank: the tip wraps them and stays on the screen, the
// TAG line after them included. Three of them, whole, would make a tip taller than the screen:
// each is cut.
TEST_F(OrganizerKeys, TheTipOfALongUrlWrapsAndStaysOnTheScreen)
{
    std::wstring url = L"https://example.org/" + std::wstring(1980, L'u');
    std::wstring cabi = std::wstring(2000, L'c'), path = L"C:\\" + std::wstring(1997, L'p');
    ResetFavoState();
    AddDirect(1, {{L"A"},
                  {L"Long", nullptr, nullptr, url.c_str(), L"the-tag"},
                  {L"Longer", cabi.c_str(), path.c_str(), url.c_str(), L"the-tag"}});
    organizer().Command(IDM_REFRESH);
    ASSERT_TRUE(ShowsNames({L"A", L"Long", L"Longer"}));
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window(), MONITOR_DEFAULTTONEAREST), &monitor);
    const struct {
        int row;
        const wchar_t* name;
    } cases[] = {{1, L"Long"}, {2, L"Longer"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.name));
        RunLinux("xdotool mousemove 5 5");  // off the rows: the tip of the row before goes
        ASSERT_TRUE(WaitUntil([&] { return WaitForTip(organizer().processId(), 0) == nullptr; })) << "a tip stays";
        RECT row = RowRect(view(), c.row);
        RunLinux("xdotool mousemove " + std::to_string(row.left + 40) + " " + std::to_string((row.top + row.bottom) / 2));
        HWND tip = WaitForTip(organizer().processId());
        ASSERT_TRUE(tip) << "no tip shows over the row";
        std::wstring text;
        EXPECT_TRUE(WaitUntil([&] { return (text = TextOf(tip)).find(std::wstring(L"Name: ") + c.name + L"\r\n") == 0; }))
            << Format({{text}});
        EXPECT_NE(text.find(L"\r\nTAG: the-tag"), std::wstring::npos) << "the TAG line is lost";
        RECT shown = {};
        GetWindowRect(tip, &shown);
        EXPECT_TRUE(Inside(shown, monitor.rcMonitor))
            << "the tip lies at " << shown.left << "," << shown.top << " " << shown.right << "," << shown.bottom;
        EXPECT_LE(shown.right - shown.left, 700) << "the tip does not wrap";
        // Wine's tip breaks at the text's line breaks anyway; Windows' does only with a width.
        EXPECT_GT(static_cast<int>(SendMessageW(tip, TTM_GETMAXTIPWIDTH, 0, 0)), 0)
            << "the tip has no maximum width, so Windows would show it on one line";
    }
    RunLinux("xdotool mousemove 5 5");
}
