// What every list organizer has, in FavoOrganizer (the clipboard has a program of its own,
// organizer_clipboard_test): the rows' menu, several rows at once, the
// filter, sorting, opening an entry, dragging to the other tab, import with
// replace, counts on the tabs, help and About. Driven by real keys and clicks (xdotool) and by
// window messages; each result checked in the window and through the library.
#include "organizer_fixture.h"
#include "quentil_version.h"

namespace {
using OrganizerFeatures = OrganizerFixture;

// Right click, Shift+F10 and the Apps key each open the rows' menu, whose Remove (R) then
// removes the selected entry.
TEST_F(OrganizerFeatures, TheRowsMenuOpensByMouseShiftF10AndTheAppsKey)
{
    ASSERT_NO_FATAL_FAILURE(Start({{L"A"}, {L"B"}, {L"C"}, {L"D"}}));
    const struct {
        const char* how;
        std::function<void()> open;
    } ways[] = {
        {"right click", [&] { ClickAt(RowPoint(0), 3); }},
        {"Shift+F10", [&] { PressKeys("shift+F10"); }},
        {"Apps key", [&] { PressKeys("Menu"); }},
    };
    Names left = {L"A", L"B", L"C", L"D"};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        way.open();
        ASSERT_TRUE(organizer().WaitForMenu()) << "no menu opened";
        PressKeys("r");
        left.erase(left.begin());
        EXPECT_TRUE(organizer().MenuClosed());
        EXPECT_TRUE(ShowsNames(view(), left));
        EXPECT_TRUE(LibraryHolds(1, left));
        SelectRowOf(view(), 0);
    }
    // Esc closes it and nothing is done.
    std::string before = Everything();
    PressKeys("shift+F10");
    ASSERT_TRUE(organizer().WaitForMenu());
    PressKeys("Escape");
    EXPECT_TRUE(organizer().MenuClosed());
    EXPECT_EQ(Everything(), before);
}

// "Sort the list by this column" sorts by the column the right click was on, as one edit.
TEST_F(OrganizerFeatures, TheMenuSortsTheListByTheColumnClickedWithUndo)
{
    ASSERT_NO_FATAL_FAILURE(Start({{L"b", nullptr, nullptr, L"http://3"}, {L"c", nullptr, nullptr, L"http://1"}, {L"a"}}));
    std::string before = Everything();
    RECT url = RowRect(view(), 1);
    RECT urlHeader = HeaderRect(view(), kUrlColumn);
    ClickAt({(urlHeader.left + urlHeader.right) / 2, (url.top + url.bottom) / 2}, 3);
    ASSERT_TRUE(organizer().WaitForMenu());
    PressKeys("s");
    EXPECT_TRUE(LibraryHolds(1, {L"c", L"b", L"a"})) << "by URL, no text last";
    EXPECT_TRUE(ShowsNames(view(), {L"c", L"b", L"a"}));
    PressKeys("ctrl+z");
    EXPECT_TRUE(WaitUntil([&] { return Everything() == before; })) << "one undo puts the order back";
    EXPECT_TRUE(ShowsNames(view(), {L"b", L"c", L"a"}));
    // The List menu's Sort the list by Name, through the window's messages.
    organizer().Command(IDM_SORT_BY_NAME);
    EXPECT_TRUE(LibraryHolds(1, {L"a", L"b", L"c"}));
}

// Ctrl+A, Shift and Ctrl clicks select several rows; Delete, Ctrl+D and Alt+Down act on them
// all as one edit, which one Ctrl+Z undoes.
TEST_F(OrganizerFeatures, SeveralRowsAreRemovedCopiedAndMovedAsOneEdit)
{
    ASSERT_NO_FATAL_FAILURE(Start({{L"A"}, {L"B", L"cb"}, {L"C"}, {L"D"}, {L"E"}}, {{L"Other"}}));
    std::string start = Everything();
    PressKeys("ctrl+a");
    EXPECT_TRUE(WaitUntil([&] { return SelectedRows(view()).size() == 5; }));
    PressKeys("Delete");
    EXPECT_TRUE(ShowsNames(view(), {}));
    EXPECT_TRUE(LibraryHolds(1, {}));
    PressKeys("ctrl+z");
    EXPECT_TRUE(WaitUntil([&] { return Everything() == start; })) << "one undo brings all five back";
    EXPECT_TRUE(ShowsNames(view(), {L"A", L"B", L"C", L"D", L"E"}));

    ClickAt(RowPoint(1));
    ClickAt(RowPoint(3), 1, "ctrl");
    EXPECT_TRUE(WaitUntil([&] { return SelectedRows(view()) == std::vector<int>{1, 3}; }));
    PressKeys("ctrl+d");
    ASSERT_TRUE(LibraryHolds(2, {L"Other", L"B", L"D"}));
    EXPECT_EQ(LibraryRows(2)[1], (std::vector<std::wstring>{L"B", L"cb", kNone, kNone, kNone})) << "copied whole";
    EXPECT_TRUE(ShowsNames(organizer().OtherList(), {L"Other", L"B", L"D"}));

    PressKeys("alt+Down");
    EXPECT_TRUE(LibraryHolds(1, {L"A", L"C", L"B", L"E", L"D"}));
    EXPECT_TRUE(ShowsNames(view(), {L"A", L"C", L"B", L"E", L"D"}));
    EXPECT_EQ(SelectedRows(view()), (std::vector<int>{2, 4})) << "the moved rows stay selected";

    ClickAt(RowPoint(0));
    ClickAt(RowPoint(2), 1, "shift");
    EXPECT_TRUE(WaitUntil([&] { return SelectedRows(view()) == std::vector<int>{0, 1, 2}; }));
    PressKeys("alt+Down");
    EXPECT_TRUE(LibraryHolds(1, {L"E", L"A", L"C", L"B", L"D"}));
    organizer().Command(IDM_UNDO);
    EXPECT_TRUE(LibraryHolds(1, {L"A", L"C", L"B", L"E", L"D"})) << "one undo for the move of three";
}

// A slow second click on the Name of the one row selected renames it in place, as F2 does,
// once the double-click time has passed. (The window begins that rename itself: the test above
// is what Wine's ListView did wrong when it did, renaming the first row clicked in a
// selection of several after a Ctrl+click on another, and narrowing the selection to it.)
TEST_F(OrganizerFeatures, ASlowSecondClickOnTheSelectedRowsNameRenamesIt)
{
    ASSERT_NO_FATAL_FAILURE(Start({{L"A"}, {L"B"}, {L"C"}}));
    SelectRowOf(view(), 1);
    ClickAt(RowPoint(1));
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = reinterpret_cast<HWND>(SendMessageW(view(), LVM_GETEDITCONTROL, 0, 0))); }))
        << "no rename began";
    EXPECT_EQ(TextOf(box), L"B");
    SetTextOf(box, L"Bravo");
    PressKeys("Return");
    EXPECT_TRUE(LibraryHolds(1, {L"A", L"Bravo", L"C"}));
    EXPECT_TRUE(ShowsNames(view(), {L"A", L"Bravo", L"C"}));
    EXPECT_EQ(SelectedRows(view()), std::vector<int>{1});
}

// Ctrl+F opens the filter; what is typed narrows the rows to the entries holding it in any
// text; F3 goes round them; keys typed there stay there; Esc shows every row again.
TEST_F(OrganizerFeatures, TheFilterNarrowsTheRowsByAnyTextAndF3GoesRoundThem)
{
    ASSERT_NO_FATAL_FAILURE(Start({{L"Alpha", nullptr, nullptr, L"http://wiki.example"}, {L"Beta"}, {L"Wiki notes"}, {L"Gamma", L"WIKI"}}));
    std::string before = Everything();
    PressKeys("ctrl+f");
    HWND box = organizer().Control(IDC_FILTER);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(box) && FocusOf(window()) == box; }));
    RunLinux("xdotool type --delay 40 wikx");
    PressKeys("BackSpace");
    RunLinux("xdotool type --delay 40 i");
    EXPECT_TRUE(ShowsNames(view(), {L"Alpha", L"Wiki notes", L"Gamma"}));
    // Delete and Ctrl+A belong to the box: they do not remove or select entries.
    PressKeys("ctrl+a Delete");
    EXPECT_TRUE(WaitUntil([&] { return TextOf(box).empty(); }));
    EXPECT_TRUE(ShowsNames(view(), {L"Alpha", L"Beta", L"Wiki notes", L"Gamma"}));
    EXPECT_EQ(Everything(), before);
    SetTextOf(box, L"WIKI");  // as the window's messages give it
    EXPECT_TRUE(ShowsNames(view(), {L"Alpha", L"Wiki notes", L"Gamma"}));

    PressKeys("F3");
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(window()) == view(); }));
    int first = SelectedRowOf(view());
    PressKeys("F3");
    EXPECT_TRUE(WaitUntil([&] { return SelectedRowOf(view()) == (first + 1) % 3; }));
    PressKeys("F3 F3");
    EXPECT_TRUE(WaitUntil([&] { return SelectedRowOf(view()) == (first + 3) % 3; })) << "round to the first";
    PressKeys("shift+F3");
    EXPECT_TRUE(WaitUntil([&] { return SelectedRowOf(view()) == (first + 2) % 3; }));
    // An edit in the narrowed view is of the entry the row shows.
    SelectRowOf(view(), 1);
    PressKeys("Delete");
    EXPECT_TRUE(LibraryHolds(1, {L"Alpha", L"Beta", L"Gamma"}));
    EXPECT_TRUE(ShowsNames(view(), {L"Alpha", L"Gamma"}));

    organizer().Command(IDM_FIND);
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(window()) == box; }));
    PressKeys("Escape");
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(box); }));
    EXPECT_TRUE(ShowsNames(view(), {L"Alpha", L"Beta", L"Gamma"}));
    EXPECT_EQ(FocusOf(window()), view());
}

// The sort arrows of the columns as the ListView numbers them, once they are `arrows`.
::testing::AssertionResult ShowsArrows(HWND view, const std::vector<int>& arrows)
{
    std::vector<int> shown;
    if (WaitUntil([&] {
            shown.clear();
            for (int column = 0; column < static_cast<int>(arrows.size()); ++column)
                shown.push_back(SortArrowOf(view, column));
            return shown == arrows;
        }))
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure() << "the header's arrows are";
    for (int arrow : shown)
        failure << " " << (arrow == HDF_SORTUP ? "up" : arrow == HDF_SORTDOWN ? "down" : arrow ? "?" : "-");
    return failure;
}

// A header click sorts the view and leaves the list as it is; another reverses it, and # shows
// the list's order again. The clicked column's arrow says which way, and only that column has one.
TEST_F(OrganizerFeatures, AHeaderClickSortsTheViewOnly)
{
    ASSERT_NO_FATAL_FAILURE(Start({{L"b"}, {L"C"}, {L"a"}}));
    std::string before = Everything();
    POINT name = Middle(HeaderRect(view(), kNameColumn));
    EXPECT_TRUE(ShowsArrows(view(), {0, 0, 0, 0, 0, 0}));
    ClickAt(name);
    EXPECT_TRUE(ShowsNames(view(), {L"a", L"b", L"C"}));
    EXPECT_TRUE(ShowsArrows(view(), {HDF_SORTUP, 0, 0, 0, 0, 0}));
    ClickAt(RowPoint(0));  // else the next click on the header would make a double click
    ClickAt(name);
    EXPECT_TRUE(ShowsNames(view(), {L"C", L"b", L"a"}));
    EXPECT_TRUE(ShowsArrows(view(), {HDF_SORTDOWN, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Everything(), before);
    // Moves are refused in a sorted view: they would change an order it does not show.
    SelectRowOf(view(), 0);
    PressKeys("alt+Up");
    EXPECT_TRUE(Says(L"The view is sorted by Name"));
    EXPECT_EQ(Everything(), before);
    ClickAt(Middle(HeaderRect(view(), 1)));
    EXPECT_TRUE(ShowsNames(view(), {L"b", L"C", L"a"}));
    EXPECT_TRUE(ShowsArrows(view(), {0, 0, 0, 0, 0, 0})) << "the list's own order has no arrow";
}

// The shell log as it is now, read as the organizer may be appending to it.
std::string ShellLogText(const std::wstring& path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "(none)";
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read) text.append(buffer, read);
    CloseHandle(file);
    return text;
}

// Ctrl+Enter and the menu hand the URL or the Path to the shell; a URL that names a program is
// not handed over, and one holding quotes and spaces goes over percent-encoded.
TEST_F(OrganizerFeatures, OpeningGivesTheShellTheUrlOrThePathAndNeverAProgram)
{
    std::wstring log = TestFilePath(L"shell.log");
    DeleteFileW(log.c_str());
    SetEnvironmentVariableW(L"FAVOORGANIZER_SHELL_LOG", log.c_str());
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    std::wstring notepad = std::wstring(windows) + L"\\notepad.exe";
    ASSERT_NO_FATAL_FAILURE(Start({{L"Web", nullptr, windows, L"https://example.org/a?b=1"},
           {L"Folder", nullptr, windows},
           {L"File", nullptr, notepad.c_str()},
           {L"Program", nullptr, nullptr, notepad.c_str()},
           {L"Quoted", nullptr, nullptr, L"https://example.org/\" --disable-web-security \"x"}}));
    auto logged = [&](const std::string& lines) {
        return WaitUntil([&] { return ShellLogText(log) == lines; });
    };
    std::string web = "open|https://example.org/a?b=1|\n";
    PressKeys("ctrl+Return");
    EXPECT_TRUE(logged(web)) << ShellLogText(log);
    std::string folder = web + "explore|" + Utf8(windows) + "|\n";
    organizer().Command(IDM_OPEN_PATH);
    EXPECT_TRUE(logged(folder)) << ShellLogText(log);
    SelectRowOf(view(), 2);
    std::string file = folder + "open|explorer.exe|/select,\"" + Utf8(notepad) + "\"\n";
    PressKeys("ctrl+Return");
    EXPECT_TRUE(logged(file)) << "a file is shown in its folder, not run: " << ShellLogText(log);
    SelectRowOf(view(), 3);
    PressKeys("ctrl+Return");
    EXPECT_TRUE(Says(L"only web and mail addresses"));
    EXPECT_EQ(ShellLogText(log), file);
    SelectRowOf(view(), 4);
    std::string quoted = file + "open|https://example.org/%22%20--disable-web-security%20%22x|\n";
    PressKeys("ctrl+Return");
    EXPECT_TRUE(logged(quoted)) << "one address, with nothing the browser takes for an argument: "
                                << ShellLogText(log);
    DeleteFileW(log.c_str());
}

struct WindowTitled {
    std::wstring part;
    DWORD notOf;  // a process whose windows do not count
    HWND found = nullptr;
};

BOOL CALLBACK FindWindowTitled(HWND window, LPARAM param)
{
    auto* wanted = reinterpret_cast<WindowTitled*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == wanted->notOf || !IsWindowVisible(window)) return TRUE;
    if (TextOf(window).find(wanted->part) == std::wstring::npos) return TRUE;
    wanted->found = window;
    return FALSE;
}

// The shell is called for real too: the window loads it only when an entry is first opened, so
// a folder opened first thing after the start must still show in Explorer.
TEST_F(OrganizerFeatures, AFolderOpenedFirstThingShowsInExplorer)
{
    std::wstring folder = TestFilePath(L"Opened by the organizer");
    CreateDirectoryW(folder.c_str(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Start({{L"Folder", nullptr, folder.c_str()}}));
    organizer().Command(IDM_OPEN_PATH);
    WindowTitled explorer{L"Opened by the organizer", organizer().processId()};
    EXPECT_TRUE(WaitUntil([&] {
        explorer.found = nullptr;
        EnumWindows(FindWindowTitled, reinterpret_cast<LPARAM>(&explorer));
        return explorer.found != nullptr;
    })) << "no Explorer window of the folder within two minutes; the organizer says: "
        << Utf8(organizer().AnswerMessageBox(IDOK, 1000));
    if (explorer.found) PostMessageW(explorer.found, WM_CLOSE, 0, 0);
    RemoveDirectoryW(folder.c_str());
}

// Rows dropped on the other list's tab are copied there; with Shift, moved.
TEST_F(OrganizerFeatures, RowsDroppedOnTheOtherTabAreCopiedOrMovedWithShift)
{
    ASSERT_NO_FATAL_FAILURE(Start({{L"A"}, {L"B"}, {L"C"}}, {{L"Other"}}));
    HWND tabs = organizer().Control(IDC_TABS);
    DragMouse(RowPoint(1), Middle(TabRect(tabs, 1)));
    EXPECT_TRUE(LibraryHolds(2, {L"Other", L"B"}));
    EXPECT_TRUE(LibraryHolds(1, {L"A", L"B", L"C"}));
    ClickAt(RowPoint(0));
    ClickAt(RowPoint(2), 1, "ctrl");
    ASSERT_TRUE(WaitUntil([&] { return SelectedRows(view()) == std::vector<int>{0, 2}; }));
    DragMouse(RowPoint(2), Middle(TabRect(tabs, 1)), "shift");
    EXPECT_TRUE(LibraryHolds(2, {L"Other", L"B", L"A", L"C"}));
    EXPECT_TRUE(LibraryHolds(1, {L"B"}));
    EXPECT_TRUE(ShowsNames(view(), {L"B"}));
}

// A file that is not favo's JSON is refused in words that name its path once, and changes nothing.
TEST_F(OrganizerFeatures, AnImportOfAFileThatIsNotJsonNamesItsPathOnce)
{
    ASSERT_NO_FATAL_FAILURE(Start({{L"Alpha"}}));
    std::string before = Everything();
    std::wstring file = TestFilePath(L"notes.json");
    WriteTestFile(file, "these are notes, not JSON");
    for (UINT command : {IDM_IMPORT, IDM_IMPORT_REPLACE}) {
        organizer().Command(command);
        ASSERT_TRUE(ChooseFile(organizer(), L"Open", file));
        std::wstring said = organizer().AnswerMessageBox(IDOK);
        size_t first = said.find(file);
        EXPECT_NE(first, std::wstring::npos) << Utf8(said);
        EXPECT_EQ(said.find(file, first + 1), std::wstring::npos) << "the path twice: " << Utf8(said);
        EXPECT_NE(said.find(L"\u201cnotes.json\u201d was not done"), std::wstring::npos) << Utf8(said);
        EXPECT_EQ(Everything(), before);
    }
    DeleteFileW(file.c_str());
}

// Import with replace puts the file's entries in place of the list's, as one undoable edit.
TEST_F(OrganizerFeatures, ImportWithReplaceTakesThePlaceOfTheList)
{
    ASSERT_NO_FATAL_FAILURE(Start({{L"Old one"}, {L"Old two"}}));
    std::string before = Everything();
    std::wstring file = TestFilePath(L"replacing.json");
    WriteTestFile(file, R"([{"name": "New", "url": "http://n"}])");
    organizer().Command(IDM_IMPORT_REPLACE);
    ASSERT_TRUE(ChooseFile(organizer(), L"Open", file));
    ASSERT_TRUE(LibraryHolds(1, {L"New"}));
    EXPECT_EQ(LibraryRows(1)[0], (std::vector<std::wstring>{L"New", kNone, kNone, L"http://n", kNone}));
    EXPECT_TRUE(ShowsNames(view(), {L"New"}));
    organizer().Command(IDM_UNDO);
    EXPECT_TRUE(WaitUntil([&] { return Everything() == before; }));
    DeleteFileW(file.c_str());
}

// The tabs say how many entries each list holds, another program's change too.
TEST_F(OrganizerFeatures, TheTabsCountTheEntries)
{
    ASSERT_NO_FATAL_FAILURE(Start({{L"A"}, {L"B"}}));
    HWND tabs = organizer().Control(IDC_TABS);
    EXPECT_TRUE(WaitUntil([&] { return TabText(tabs, 0) == L"Main list (2)" && TabText(tabs, 1) == L"Other list (0)"; }))
        << Format({{TabText(tabs, 0), TabText(tabs, 1)}});
    AddDirect(2, {{L"X"}, {L"Y"}, {L"Z"}});
    EXPECT_TRUE(WaitUntil([&] { return TabText(tabs, 1) == L"Other list (3)"; })) << Utf8(TabText(tabs, 1));
    PressKeys("Delete");
    EXPECT_TRUE(WaitUntil([&] { return TabText(tabs, 0) == L"Main list (1)"; })) << Utf8(TabText(tabs, 0));
}

// Find in both lists (Ctrl+Shift+F) lists the entries of both lists that hold the text, each
// with its list and number, whatever the case and in any text; Enter on one shows it selected
// in its list, past a filter that hid it and in a sorted view; a double click does the same.
TEST_F(OrganizerFeatures, FindInBothListsShowsTheMatchesOfBothAndGoesToOne)
{
    ASSERT_NO_FATAL_FAILURE(Start({{L"Alpha"}, {L"Team Wiki"}, {L"Gamma", nullptr, nullptr, L"https://wiki.example.org"}},
                                  {{L"Archive"}, {L"Old wiki pages"}, {L"Zeta"}}));
    const auto lines = [](HWND box) {
        std::vector<std::wstring> shown;
        for (LRESULT i = 0, n = SendMessageW(box, LB_GETCOUNT, 0, 0); i < n; ++i) {
            wchar_t line[256] = L"";
            if (SendMessageW(box, LB_GETTEXTLEN, i, 0) < 256) SendMessageW(box, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line));
            shown.push_back(line);
        }
        return shown;
    };
    std::string before = Everything();
    const std::vector<std::wstring> wiki = {L"Main list\t2\tTeam Wiki", L"Main list\t3\tGamma",
                                            L"Other list\t2\tOld wiki pages"};
    PressKeys("ctrl+shift+f");
    HWND dialog = organizer().WaitForDialog(L"Find in both lists");
    ASSERT_TRUE(dialog);
    HWND box = GetDlgItem(dialog, IDC_FIND_MATCHES);
    SetTextOf(GetDlgItem(dialog, IDC_FIND_TEXT), L"WIKI");
    std::vector<std::wstring> shown;
    EXPECT_TRUE(WaitUntil([&] { return (shown = lines(box)) == wiki; })) << Utf8(shown.empty() ? L"" : shown.front());
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_FIND_COUNT)), L"3 entries hold it");
    SetTextOf(GetDlgItem(dialog, IDC_FIND_TEXT), L"nothing holds this");
    EXPECT_TRUE(WaitUntil([&] { return lines(box).empty(); }));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK))) << "Go to needs a match";
    SetTextOf(GetDlgItem(dialog, IDC_FIND_TEXT), L"wiki");
    ASSERT_TRUE(WaitUntil([&] { return lines(box) == wiki; }));
    // An entry of the main list.
    SendMessageW(box, LB_SETCURSEL, 1, 0);
    Click(GetDlgItem(dialog, IDOK));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    HWND tabs = organizer().Control(IDC_TABS);
    EXPECT_TRUE(WaitUntil([&] { return TabCtrl_GetCurSel(tabs) == 0 && SelectedRowOf(view()) >= 0 &&
                                       CellText(view(), SelectedRowOf(view()), kNameColumn) == L"Gamma"; }))
        << "Gamma selected in the main list";
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(organizer().window()) == view(); }));
    // The other list's entry, by a double click, while the main list is in front.
    PressKeys("ctrl+shift+f");
    dialog = organizer().WaitForDialog(L"Find in both lists");
    ASSERT_TRUE(dialog);
    box = GetDlgItem(dialog, IDC_FIND_MATCHES);
    SetTextOf(GetDlgItem(dialog, IDC_FIND_TEXT), L"wiki");
    ASSERT_TRUE(WaitUntil([&] { return lines(box) == wiki; }));
    RECT item = {};
    SendMessageW(box, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
    MapWindowPoints(box, nullptr, reinterpret_cast<POINT*>(&item), 2);
    POINT at = Middle(item);
    RunLinux("xdotool mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) + " click --repeat 2 --delay 80 1");
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    EXPECT_TRUE(WaitUntil([&] { return TabCtrl_GetCurSel(tabs) == 1 && SelectedRowOf(organizer().OtherList()) == 1; }))
        << "Old wiki pages selected in the other list";
    EXPECT_EQ(Everything(), before) << "finding changes no list";
}

// F1 shows the keys and what "no text" is; About gives both versions.
TEST_F(OrganizerFeatures, F1ShowsTheHelpAndAboutTheVersions)
{
    ASSERT_NO_FATAL_FAILURE(Start({{L"A"}}));
    PressKeys("F1");
    HWND help = organizer().WaitForDialog(L"keys and help");
    ASSERT_TRUE(help);
    std::wstring text = TextOf(GetDlgItem(help, IDC_HELP_TEXT));
    for (const wchar_t* words : {L"\u201c(no text)\u201d", L"not the same as an empty text", L"Ctrl+F", L"Shift+F10",
                                 L"Ctrl+C, Ctrl+X, Ctrl+V", L"Ctrl+Enter", L"F3", L"Ctrl+Shift+D"})
        EXPECT_NE(text.find(words), std::wstring::npos) << Utf8(words);
    PressKeys("Escape");
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(help); }));

    organizer().Command(IDM_ABOUT);
    HWND about = organizer().WaitForDialog(L"About Favorites Organizer");
    ASSERT_TRUE(about);
    std::wstring said = organizer().DialogTexts(about);
    std::wstring version = Wide(QUENTIL_VERSION_TEXT);
    // The x86 and the x64 window can be told apart: About names the build, and the 32-bit
    // one's title says so. The organizer tested is of the test's own build.
    std::wstring build = sizeof(void*) == 8 ? L", 64-bit (x64)" : L", 32-bit (x86)";
    EXPECT_NE(said.find(L"Favorites Organizer " + version + build + L"\n"), std::wstring::npos) << Utf8(said);
    EXPECT_NE(said.find(L"Quentil.dll " + version + build + L"\n(" + ProgramDir() + L"\\Quentil.dll)"),
              std::wstring::npos)
        << Utf8(said);
    EXPECT_NE(said.find(L"\nCtrl+Z puts it back."), std::wstring::npos) << "a line of its own: " << Utf8(said);
    EXPECT_EQ(TextOf(window()), sizeof(void*) == 8 ? L"Favorites Organizer" : L"Favorites Organizer (32-bit)");
    Click(GetDlgItem(about, IDOK));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(about); }));
}
}  // namespace
