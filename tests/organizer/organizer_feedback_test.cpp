// What FavoOrganizer tells as it goes: the status bar says what a copy, undo, redo, import or
// export did; the Undo and Redo items name what they would take back; and a drag of rows
// hides the hover text, shows a line where the rows would land, and highlights the other
// list's tab when they would go there.
#include "organizer_fixture.h"

#include <algorithm>

namespace {
// The view's properties: its hover text's tooltip, and the row above which the drag's line
// lies, plus 1.
constexpr wchar_t kTipProperty[] = L"FavoOrganizer tip";
constexpr wchar_t kDropMarkProperty[] = L"FavoOrganizer drop mark";

class OrganizerFeedback : public OrganizerFixture {
protected:
    std::wstring menuLog_ = TestFilePath(L"menu.log");
    std::wstring Status() { return StatusPart(organizer().Control(IDC_STATUS), 1); }
    // The status bar's second part, once it begins with `words`.
    ::testing::AssertionResult StatusSays(const std::wstring& words)
    {
        std::wstring said;
        if (WaitUntil([&] { return (said = Status()).rfind(words, 0) == 0; })) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the status bar says " << Format({{said}});
    }

    void SetUp() override
    {
        OrganizerFixture::SetUp();
        SetEnvironmentVariableW(L"FAVOORGANIZER_MENU_LOG", menuLog_.c_str());  // the organizer inherits it
    }
    void TearDown() override
    {
        OrganizerFixture::TearDown();
        SetEnvironmentVariableW(L"FAVOORGANIZER_MENU_LOG", nullptr);
        DeleteFileW(menuLog_.c_str());
    }

    // An item of a menu as the organizer logs it when it shows it.
    struct MenuItem {
        std::wstring text;
        bool enabled = false;
    };
    static std::optional<MenuItem> ItemOf(const std::string& log, int id)
    {
        size_t at = log.find(std::to_string(id) + "|");
        if (at == std::string::npos || (at > 0 && log[at - 1] != '\n')) return std::nullopt;
        size_t end = log.find('\n', at);
        if (end == std::string::npos) return std::nullopt;
        std::string line = log.substr(at, end - at);
        size_t bar = line.find('|');
        return MenuItem{Wide(line.substr(bar + 3)), line.substr(bar + 1, 1) == "1"};
    }
    // The Edit menu opened with Alt+E, as a user opens it: its items as the organizer logs
    // them, from its first (Undo) to its last (Show the Path in Explorer); then closed.
    std::string OpenedEditMenu()
    {
        DeleteFileW(menuLog_.c_str());
        PressKeys("alt+e");
        EXPECT_TRUE(organizer().WaitForMenu()) << "the Edit menu did not open";
        std::string log;
        bool logged = WaitUntil([&] {
            log = ReadTestFile(menuLog_);
            return ItemOf(log, IDM_UNDO) && ItemOf(log, IDM_OPEN_PATH);
        });
        EXPECT_TRUE(logged) << "the Edit menu's items were not logged: " << log;
        PressKeys("Escape Escape");
        EXPECT_TRUE(organizer().MenuClosed());
        return log;
    }
    struct UndoItems {
        std::wstring undo, redo;
        bool undoEnabled = false, redoEnabled = false;
    };
    UndoItems OpenedUndoItems()
    {
        std::string log = OpenedEditMenu();
        MenuItem undo = ItemOf(log, IDM_UNDO).value_or(MenuItem{}), redo = ItemOf(log, IDM_REDO).value_or(MenuItem{});
        return {undo.text, redo.text, undo.enabled, redo.enabled};
    }

    HWND Tip() { return static_cast<HWND>(GetPropW(view(), kTipProperty)); }
    int MarkRow() { return static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(view(), kDropMarkProperty))) - 1; }
    ::testing::AssertionResult MarkIsAt(int row)
    {
        int at = -2;
        if (WaitUntil([&] { return (at = MarkRow()) == row; })) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the line is above row " << at << ", not " << row;
    }
    // A point in the empty part of the rows, where only the line is drawn, on the line above
    // `row` or (with `below`) on the line below it.
    POINT OnLine(int row, bool below = false)
    {
        RECT rect = RowRect(view(), row);
        return {rect.left + (rect.right - rect.left) * 3 / 4, below ? rect.bottom : rect.top};
    }
    // True once the screen shows the line (or with `shown` false, once it shows none) at `at`:
    // the line takes the pixel above the rows' border and the one below it.
    bool LineShown(POINT at, bool shown = true)
    {
        COLORREF line = GetSysColor(COLOR_WINDOWTEXT);
        return WaitUntil([&] {
            bool drawn = ScreenPixel(at) == line && ScreenPixel({at.x, at.y - 1}) == line;
            return drawn == shown;
        });
    }
};

// Copy, undo, redo, export and import say in the status bar what they did; the next edit
// clears it.
TEST_F(OrganizerFeedback, TheStatusBarSaysWhatCopyUndoRedoImportAndExportDid)
{
    ASSERT_NO_FATAL_FAILURE(Start({{L"Alpha"}, {L"Bravo"}, {L"Charlie"}}, {{L"Other"}}));
    EXPECT_TRUE(StatusSays(L"Lock: free"));
    PressKeys("ctrl+c");
    EXPECT_TRUE(StatusSays(L"Copied \u201cAlpha\u201d to the clipboard. Lock: free"));
    PressKeys("ctrl+a");
    ASSERT_TRUE(WaitUntil([&] { return SelectedRows(view()).size() == 3; }));
    PressKeys("ctrl+c");
    EXPECT_TRUE(StatusSays(L"Copied 3 entries to the clipboard. "));
    PressKeys("ctrl+d");
    EXPECT_TRUE(LibraryHolds(2, {L"Other", L"Alpha", L"Bravo", L"Charlie"}));
    EXPECT_TRUE(StatusSays(L"Copied 3 entries to the other list. "));
    PressKeys("ctrl+z");
    EXPECT_TRUE(LibraryHolds(2, {L"Other"}));
    EXPECT_TRUE(StatusSays(L"Undone: copy of 3 entries. "));
    PressKeys("ctrl+y");
    EXPECT_TRUE(LibraryHolds(2, {L"Other", L"Alpha", L"Bravo", L"Charlie"}));
    EXPECT_TRUE(StatusSays(L"Redone: copy of 3 entries. "));
    SelectRowOf(view(), 2);
    PressKeys("Delete");
    EXPECT_TRUE(LibraryHolds(1, {L"Alpha", L"Bravo"}));
    EXPECT_TRUE(WaitUntil([&] { return Status() == L"Lock: free"; })) << "an edit clears it: " << Utf8(Status());
    PressKeys("ctrl+z");
    EXPECT_TRUE(StatusSays(L"Undone: remove of \u201cCharlie\u201d. "));

    std::wstring file = TestFilePath(L"feedback.json");
    DeleteFileW(file.c_str());
    organizer().Command(IDM_EXPORT);
    ASSERT_TRUE(ChooseFile(organizer(), L"Save", file));
    EXPECT_TRUE(StatusSays(L"Exported 3 entries to feedback.json. "));
    organizer().Command(IDM_IMPORT);
    ASSERT_TRUE(ChooseFile(organizer(), L"Open", file));
    EXPECT_TRUE(LibraryHolds(1, {L"Alpha", L"Bravo", L"Charlie", L"Alpha", L"Bravo", L"Charlie"}));
    EXPECT_TRUE(StatusSays(L"Imported 3 entries from feedback.json. "));
    organizer().Command(IDM_IMPORT_REPLACE);
    ASSERT_TRUE(ChooseFile(organizer(), L"Open", file));
    EXPECT_TRUE(LibraryHolds(1, {L"Alpha", L"Bravo", L"Charlie"}));
    EXPECT_TRUE(StatusSays(L"Replaced the list with 3 entries from feedback.json. "));
    PressKeys("ctrl+z");
    EXPECT_TRUE(StatusSays(L"Undone: import of \u201cfeedback.json\u201d. "));
    DeleteFileW(file.c_str());
}

// The Undo and Redo items name the edit they would take back, and are plain and disabled
// when there is none; a long Name is cut, and its "&" shows as one.
TEST_F(OrganizerFeedback, TheUndoAndRedoItemsNameWhatTheyWouldTakeBack)
{
    ASSERT_NO_FATAL_FAILURE(Start({{L"Alpha"}, {L"Tom & Jerry and a name too long for a menu"}, {L"Charlie"}}));
    UndoItems items = OpenedUndoItems();
    EXPECT_EQ(items.undo, L"&Undo\tCtrl+Z");
    EXPECT_EQ(items.redo, L"&Redo\tCtrl+Y");
    EXPECT_FALSE(items.undoEnabled);
    EXPECT_FALSE(items.redoEnabled);

    SelectRowOf(view(), 2);
    PressKeys("Delete");
    ASSERT_TRUE(LibraryHolds(1, {L"Alpha", L"Tom & Jerry and a name too long for a menu"}));
    items = OpenedUndoItems();
    EXPECT_EQ(items.undo, L"&Undo Remove \u201cCharlie\u201d\tCtrl+Z");
    EXPECT_TRUE(items.undoEnabled);
    EXPECT_EQ(items.redo, L"&Redo\tCtrl+Y");
    EXPECT_FALSE(items.redoEnabled);

    PressKeys("ctrl+z");
    ASSERT_TRUE(LibraryHolds(1, {L"Alpha", L"Tom & Jerry and a name too long for a menu", L"Charlie"}));
    items = OpenedUndoItems();
    EXPECT_EQ(items.undo, L"&Undo\tCtrl+Z");
    EXPECT_FALSE(items.undoEnabled);
    EXPECT_EQ(items.redo, L"&Redo Remove \u201cCharlie\u201d\tCtrl+Y");
    EXPECT_TRUE(items.redoEnabled);

    SelectRowOf(view(), 1);
    PressKeys("alt+Up");
    ASSERT_TRUE(LibraryHolds(1, {L"Tom & Jerry and a name too long for a menu", L"Alpha", L"Charlie"}));
    items = OpenedUndoItems();
    EXPECT_EQ(items.undo, L"&Undo Move \u201cTom && Jerry and a name too long\u2026\u201d\tCtrl+Z");
    EXPECT_EQ(items.redo, L"&Redo\tCtrl+Y") << "a new edit drops what could be redone";
    EXPECT_FALSE(items.redoEnabled);

    PressKeys("ctrl+a");
    ASSERT_TRUE(WaitUntil([&] { return SelectedRows(view()).size() == 3; }));
    PressKeys("Delete");
    ASSERT_TRUE(LibraryHolds(1, {}));
    EXPECT_EQ(OpenedUndoItems().undo, L"&Undo Remove 3 entries\tCtrl+Z");
}

// While rows are dragged the hover text stays hidden, a line shows where they would land and
// follows the mouse, and the other list's tab is highlighted under it; Esc ends the drag and
// takes all of it away, moving nothing, and a drop leaves no line behind.
TEST_F(OrganizerFeedback, ADragHidesTheTipAndShowsWhereTheRowsWouldLand)
{
    ASSERT_NO_FATAL_FAILURE(Start({{L"A"}, {L"B"}, {L"C"}, {L"D"}}, {{L"Other"}}));
    HWND tabs = organizer().Control(IDC_TABS);
    HWND tip = Tip();
    ASSERT_TRUE(tip);
    std::string before = Everything();
    // The tip shows over a row while the button is up.
    RunLinux("xdotool mousemove " + std::to_string(RowPoint(0).x) + " " + std::to_string(RowPoint(0).y));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(tip); })) << "no hover text over a row";

    auto at = [](POINT point) { return " mousemove " + std::to_string(point.x) + " " + std::to_string(point.y); };
    POINT start = RowPoint(0);
    RunLinux("xdotool mousedown 1 sleep 0.2" + at({start.x, start.y + 8}) + " sleep 0.2" + at(RowPoint(2)));
    // A onto C: A lands below C, above D.
    EXPECT_TRUE(MarkIsAt(3));
    EXPECT_TRUE(LineShown(OnLine(3)));
    EXPECT_FALSE(IsWindowVisible(tip)) << "the tip shows during the drag";
    // The mouse rests on a row for many times as long as the tip waits to show: it stays hidden.
    auto initial = static_cast<DWORD>(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0));
    EXPECT_FALSE(WaitUntil([&] { return IsWindowVisible(tip); }, std::max<DWORD>(3000, 6 * initial)))
        << "the tip came back during the drag";
    RunLinux("xdotool" + at(RowPoint(1)));
    EXPECT_TRUE(MarkIsAt(2)) << "A onto B: below B";
    EXPECT_TRUE(LineShown(OnLine(2)));
    EXPECT_TRUE(LineShown(OnLine(3), false)) << "the line left above D";
    RunLinux("xdotool" + at(RowPoint(0)));
    EXPECT_TRUE(MarkIsAt(-1)) << "over the dragged row itself: nowhere";
    EXPECT_TRUE(LineShown(OnLine(2), false));

    RunLinux("xdotool" + at(Middle(TabRect(tabs, 1))));
    EXPECT_TRUE(WaitUntil([&] { return TabHighlighted(tabs, 1); })) << "the other list's tab is not highlighted";
    EXPECT_FALSE(TabHighlighted(tabs, 0));
    EXPECT_EQ(MarkRow(), -1);
    RunLinux("xdotool" + at(RowPoint(3)));
    EXPECT_TRUE(MarkIsAt(4)) << "A onto D: below the last row";
    EXPECT_TRUE(LineShown(OnLine(3, true)));
    EXPECT_TRUE(WaitUntil([&] { return !TabHighlighted(tabs, 1); })) << "the tab stays highlighted off it";
    // Esc ends the drag: nothing moves, and the line goes.
    PressKeys("Escape");
    EXPECT_TRUE(MarkIsAt(-1));
    EXPECT_TRUE(LineShown(OnLine(3, true), false)) << "the line stays after Esc";
    RunLinux("xdotool mouseup 1");
    EXPECT_EQ(Everything(), before);
    EXPECT_TRUE(ShowsNames(view(), {L"A", L"B", L"C", L"D"}));
    // After the drag the tip shows again.
    RunLinux("xdotool" + at(RowPoint(1)) + " sleep 0.2" + at({RowPoint(1).x + 10, RowPoint(1).y}));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(tip); })) << "the tip does not show after the drag";

    // A drop moves the rows there and leaves no line behind.
    DragMouse(RowPoint(1), RowPoint(3));
    EXPECT_TRUE(LibraryHolds(1, {L"A", L"C", L"D", L"B"}));
    EXPECT_TRUE(ShowsNames(view(), {L"A", L"C", L"D", L"B"}));
    EXPECT_TRUE(MarkIsAt(-1));
    EXPECT_TRUE(LineShown(OnLine(3, true), false)) << "the line stays after the drop";
    // Dropped on the other tab: its highlight goes.
    DragMouse(RowPoint(0), Middle(TabRect(tabs, 1)));
    EXPECT_TRUE(LibraryHolds(2, {L"Other", L"A"}));
    EXPECT_TRUE(WaitUntil([&] { return !TabHighlighted(tabs, 1); })) << "the tab stays highlighted after the drop";

    // Showing the other list ends a drag: its rows are never let go as the other list's.
    before = Everything();
    POINT c = RowPoint(1);
    RunLinux("xdotool" + at(c) + " mousedown 1 sleep 0.2" + at({c.x, c.y + 8}) + " sleep 0.2" + at(RowPoint(3)));
    EXPECT_TRUE(MarkIsAt(4)) << "C onto B: below the last row";
    PressKeys("ctrl+Tab");
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(organizer().OtherList()); }));
    EXPECT_TRUE(MarkIsAt(-1)) << "the drag goes on in the list no longer shown";
    RunLinux("xdotool mouseup 1");
    EXPECT_TRUE(organizer().Settle());
    EXPECT_EQ(Everything(), before);
}
// A sorted view greys Move up and Move down, which would move the entry in an order the view
// does not show; their keys still say why.
TEST_F(OrganizerFeedback, MoveUpAndDownAreGreyedWhileTheViewIsSorted)
{
    ASSERT_NO_FATAL_FAILURE(Start({{L"Bravo"}, {L"Alpha"}, {L"Charlie"}}));
    SelectRowOf(view(), 1);
    std::string log = OpenedEditMenu();
    for (int id : {IDM_MOVE_UP, IDM_MOVE_DOWN}) EXPECT_TRUE(ItemOf(log, id).value_or(MenuItem{}).enabled) << id;
    ClickAt(Middle(HeaderRect(view(), kNameColumn)));  // the view sorted, the list as it was
    ASSERT_TRUE(ShowsNames(view(), {L"Alpha", L"Bravo", L"Charlie"}));
    log = OpenedEditMenu();
    for (int id : {IDM_MOVE_UP, IDM_MOVE_DOWN}) EXPECT_FALSE(ItemOf(log, id).value_or(MenuItem{L"", true}).enabled) << id;
    EXPECT_TRUE(ItemOf(log, IDM_REMOVE).value_or(MenuItem{}).enabled) << "the rest of the menu stays";
    std::string before = Everything();
    PressKeys("alt+Up");
    EXPECT_TRUE(Says(L"The view is sorted by Name")) << "the key still says why, though its item is greyed";
    EXPECT_EQ(Everything(), before);
}

// Ctrl+N on a full list says why it adds nothing, even once the menu has greyed Add, whose
// greyed item would keep its key from doing anything at all.
TEST_F(OrganizerFeedback, CtrlNOnAFullListSaysWhyAfterTheMenuGreyedAdd)
{
    ASSERT_NO_FATAL_FAILURE(Start(std::vector<Texts>(99, Texts{L"e"})));
    std::string log = OpenedEditMenu();
    ASSERT_FALSE(ItemOf(log, IDM_ADD).value_or(MenuItem{L"", true}).enabled) << log;
    PressKeys("ctrl+n");
    HWND refusal = organizer().WaitForDialog(L"Favorites Organizer");
    ASSERT_TRUE(refusal) << "Ctrl+N did nothing";
    EXPECT_NE(organizer().DialogTexts(refusal).find(L"holds 99 entries"), std::wstring::npos)
        << Utf8(organizer().DialogTexts(refusal));
    PostMessageW(refusal, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(refusal); }));
}

// Ctrl+Shift+D, and the item of both menus, move the selected entries to the other list.
TEST_F(OrganizerFeedback, CtrlShiftDMovesTheSelectionToTheOtherList)
{
    ASSERT_NO_FATAL_FAILURE(Start({{L"A"}, {L"B"}, {L"C"}}, {{L"Other"}}));
    std::string log = OpenedEditMenu();
    EXPECT_EQ(ItemOf(log, IDM_MOVE_TO_OTHER).value_or(MenuItem{}).text, L"Mo&ve to the other list\tCtrl+Shift+D");
    SelectRowOf(view(), 1);
    PressKeys("ctrl+shift+d");
    EXPECT_TRUE(LibraryHolds(2, {L"Other", L"B"}));
    EXPECT_TRUE(LibraryHolds(1, {L"A", L"C"}));
    PressKeys("ctrl+z");
    EXPECT_TRUE(LibraryHolds(1, {L"A", L"B", L"C"})) << "the removal is undone first";
}

}  // namespace
