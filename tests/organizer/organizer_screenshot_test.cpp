// The organizer's look: the main window, the entry dialog, the filter, the rows' menu and the
// help window, shot from the X screen and compared with the references in
// tests/organizer/screenshots, named by the screen's resolution (main-96.png, entry-dialog-144.png). With QUENTIL_REMAKE_SCREENSHOTS=1 in the
// environment the shots replace the references instead, after an intended change:
//   cd build && QUENTIL_REMAKE_SCREENSHOTS=1 ctest -R organizer_screenshot
// main-96.png is also the README's picture of the organizer. Under another UI language (LANG
// of de_DE.UTF-8 or ja_JP.UTF-8, as ctest gives organizer_screenshot_de_96 and the others) the
// translated window is shot instead, named with its language: main-de-96.png.
#include <windows.h>

#include <gtest/gtest.h>

#include "organizer_fixture.h"
#include "texts/ui_text.h"

namespace {
// Pixels that may differ after blurring, at 96 DPI: a caret caught blinking, which grows with
// the resolution (51 pixels at 144 DPI). One letter more in each grey "(no text)" counts 118 at
// 96 DPI, a changed word about 400.
constexpr int kDifferingPixels = 40;

// "de" for the German window, "ja" for the Japanese one, "" for English.
std::string LanguageTag()
{
    switch (PRIMARYLANGID(UiLanguage())) {
    case LANG_GERMAN: return "de";
    case LANG_JAPANESE: return "ja";
    default: return "";
    }
}

class OrganizerLook : public OrganizerFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OrganizerFixture::SetUp());
        ASSERT_FALSE(Environment(L"QUENTIL_SCREENSHOTS").empty()) << "QUENTIL_SCREENSHOTS names the references";
    }

    // Shoots the window and compares the shot with its reference, until they agree or the
    // wait's deadline has passed: a window may still be painting when it is first shot, the
    // more so on a busy machine. With QUENTIL_REMAKE_SCREENSHOTS=1 the shot becomes the reference instead.
    void Check(const std::string& name, HWND window)
    {
        std::string language = LanguageTag();
        std::string file = name + "-" + (language.empty() ? "" : language + "-") + std::to_string(dpi_) + ".png";
        std::wstring shot = TestFilePath(Wide(file));
        std::string reference = Environment(L"QUENTIL_SCREENSHOTS") + "/" + file;
        if (Environment(L"QUENTIL_REMAKE_SCREENSHOTS") == "1") {
            Sleep(1000);  // the last repaint, for a reference taken by hand
            ASSERT_TRUE(Screenshot(window, shot)) << file;
            EXPECT_EQ(RunLinux("cp '" + LinuxPath(shot) + "' '" + reference + "'"), 0) << reference;
            return;
        }
        std::string differing;
        int status = 1;
        for (ULONGLONG start = GetTickCount64(); status == 1 && GetTickCount64() - start < kShortWaitMs;) {
            ASSERT_TRUE(Screenshot(window, shot)) << file;
            differing.clear();
            status = RunLinux("'" + Environment(L"QUENTIL_COMPARE_SHOT") + "' '" + LinuxPath(shot) + "' '" +
                                  reference + "' " + std::to_string(Scaled(kDifferingPixels)),
                              kShortWaitMs, &differing);
        }
        if (status == 0) DeleteFileW(shot.c_str());
        EXPECT_EQ(status, 0) << file << ": " << differing << " pixels differ from the reference (the shot is "
                             << LinuxPath(shot) << "); after an intended change remake the references with "
                                "QUENTIL_REMAKE_SCREENSHOTS=1 ctest -R organizer_screenshot";
    }

    // Where every shot has the window, the same size at each DPI, and in front.
    void PlaceInFront(const Organizer& organizer) const
    {
        SetWindowPos(organizer.window(), nullptr, Scaled(16), Scaled(16), Scaled(800), Scaled(300),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SetForegroundWindow(organizer.window());
    }

    // Find in both lists, its matches of "wiki" in the lists the tests fill.
    void ShootFindDialog(const Organizer& organizer, const std::wstring& title)
    {
        PressKeys("ctrl+shift+f");
        HWND find = organizer.WaitForDialog(title);
        ASSERT_TRUE(find);
        SetTextOf(GetDlgItem(find, IDC_FIND_TEXT), L"wiki");
        ASSERT_TRUE(WaitUntil([&] { return SendDlgItemMessageW(find, IDC_FIND_MATCHES, LB_GETCOUNT, 0, 0) > 0; }));
        Check("find", find);
        PressKeys("Escape");
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(find); }));
    }

    const UINT dpi_ = ScreenDpi();
};

TEST_F(OrganizerLook, MainWindowAndEntryDialogLookAsTheirReferences)
{
    AddDirect(1, {{L"Quarterly report", L"Reports\\2026", L"C:\\Data\\Reports\\q4.xlsx", nullptr, L"finance"},
                  {L"Café menu", nullptr, nullptr, L"https://café.example.org/menu", L""},
                  {L"Team wiki", L"", nullptr, L"https://wiki.example.org/team", L"team"},
                  {L"Scans", nullptr, L"D:\\Scans", nullptr, nullptr}});
    AddDirect(2, {{L"Archive"}});
    Organizer organizer;
    ASSERT_TRUE(organizer.window());
    PlaceInFront(organizer);
    SelectRowOf(organizer.MainList(), 1);
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(organizer.window()) == organizer.MainList(); }));
    Check("main", organizer.window());

    organizer.Command(IDM_EDIT);
    HWND dialog = organizer.WaitForDialog(L"Edit entry 2");
    ASSERT_TRUE(dialog);
    SetTextOf(GetDlgItem(dialog, IDC_NAME), L"Café menu Ω");
    ASSERT_NE(TextOf(GetDlgItem(dialog, IDC_CODEPAGE_WARNING)), L"");
    Check("entry-dialog", dialog);
}
// Only a row with a missing text is drawn cell by cell, in its slanted grey font for that text:
// the rows drawn whole after it must not take that font with them. Rows 2 and 3 hold the same
// texts, so their cells right of the # column must look the same to the pixel.
TEST_F(OrganizerLook, RowAfterARowWithoutATextIsDrawnLikeAnyOther)
{
    const Texts same = {L"Same texts", L"Reports", L"C:\\Data", L"https://example.org", L"tag"};
    Texts withoutTag = same;
    withoutTag.tag = nullptr;
    AddDirect(1, {withoutTag, same, same});
    Organizer organizer;
    ASSERT_TRUE(organizer.window());
    PlaceInFront(organizer);
    HWND view = organizer.MainList();
    ASSERT_TRUE(WaitUntil([&] { return RowCount(view) == 3; }));
    int left = HeaderRect(view, 0).left;  // the Name column, the first right of #
    std::string crops[2];
    for (int row : {1, 2}) {
        RECT rect = RowRect(view, row);
        crops[row - 1] = std::to_string(rect.right - left) + "x" + std::to_string(rect.bottom - rect.top) + "+" +
                         std::to_string(left) + "+" + std::to_string(rect.top);
    }
    std::string shot = LinuxPath(TestFilePath(L"rows.png"));
    std::string differing;
    int status = 1;
    // Until the two agree, or the wait's deadline has passed: the window may still be painting.
    for (ULONGLONG start = GetTickCount64(); status != 0 && GetTickCount64() - start < kShortWaitMs;) {
        ASSERT_EQ(RunLinux("import -window root '" + shot + "'"), 0);
        // compare tells the count on its standard error.
        status = RunLinux("(compare -metric AE '" + shot + "[" + crops[0] + "]' '" + shot + "[" + crops[1] +
                              "]' null: 2>&1)",
                          kShortWaitMs, &differing);
    }
    EXPECT_EQ(status, 0) << differing << " pixels of row 3 differ from row 2, which holds the same texts and "
                         << "follows a row without a TAG (the shot is " << shot << ")";
}

// The check bar over a list that needs repair, and its Details.
TEST_F(OrganizerLook, CheckBarAndItsDetailsLookAsTheirReferences)
{
    std::string list = kMainListPath;
    RawSetValue(list + "\\1", "Name", REG_SZ, std::string("Quarterly report") + '\0');
    RawSetValue(list + "\\2", "Name", REG_DWORD, std::string("\x05\0\0\0", 4));
    RawSetValue(list + "\\x", "Name", REG_SZ, std::string("Stray") + '\0');
    RawSetValue(list + "\\5", "Name", REG_SZ, std::string("Team wiki") + '\0');
    Organizer organizer;
    ASSERT_TRUE(organizer.window());
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(organizer.Control(IDC_CHECK_DETAILS)); }));
    PlaceInFront(organizer);
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(organizer.window()) == organizer.MainList(); }));
    Check("check-bar", organizer.window());
    Click(organizer.Control(IDC_CHECK_DETAILS));
    HWND details = organizer.WaitForDialog(L"Favorites Organizer");
    ASSERT_TRUE(details);
    Check("check-details", details);
    Click(GetDlgItem(details, IDOK));
}

// The filter narrowing the rows, the rows' menu and the help window.
TEST_F(OrganizerLook, FilterRowsMenuAndHelpLookAsTheirReferences)
{
    AddDirect(1, {{L"Quarterly report", L"Reports\\2026", L"C:\\Data\\Reports\\q4.xlsx", nullptr, L"finance"},
                  {L"Café menu", nullptr, nullptr, L"https://café.example.org/menu", L""},
                  {L"Team wiki", L"", nullptr, L"https://wiki.example.org/team", L"team"},
                  {L"Scans", nullptr, L"D:\\Scans", nullptr, nullptr}});
    Organizer organizer;
    ASSERT_TRUE(organizer.window());
    PlaceInFront(organizer);
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(organizer.window()) == organizer.MainList(); }));
    organizer.Command(IDM_FIND);
    HWND box = organizer.Control(IDC_FILTER);
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(organizer.window()) == box; }));
    SetTextOf(box, L"example.org");
    ASSERT_TRUE(WaitUntil([&] { return RowCount(organizer.MainList()) == 2; }));
    SelectRowOf(organizer.MainList(), 0);
    Check("filter", organizer.window());

    PressKeys("Escape");
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(organizer.window()) == organizer.MainList(); }));
    SelectRowOf(organizer.MainList(), 2);
    PressKeys("shift+F10");
    HWND menu = organizer.WaitForMenu();
    ASSERT_TRUE(menu);
    Check("context-menu", menu);
    PressKeys("Escape");
    ASSERT_TRUE(organizer.MenuClosed());

    PressKeys("F1");
    HWND help = organizer.WaitForDialog(L"keys and help");
    ASSERT_TRUE(help);
    Check("help", help);
    PressKeys("Escape");
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(help); }));

    ShootFindDialog(organizer, L"Find in both lists");
}

// An empty list's line, then a selected row's "(no text)" beside the text "(no text)", with
// the focus and without it.
TEST_F(OrganizerLook, AnEmptyListAndNoTextOnASelectedRowLookAsTheirReferences)
{
    AddDirect(2, {{L"Archive"}});
    Organizer organizer;
    ASSERT_TRUE(organizer.window());
    PlaceInFront(organizer);
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(organizer.window()) == organizer.MainList(); }));
    Check("empty-list", organizer.window());

    AddDirect(1, {{L"Real text", L"(no text)", nullptr, L"https://example.org", nullptr},
                  {L"Unselected", L"(no text)", nullptr, L"", nullptr}});
    ASSERT_TRUE(WaitUntil([&] { return RowCount(organizer.MainList()) == 2; }));
    SelectRowOf(organizer.MainList(), 0);
    Check("no-text-selected", organizer.MainList());
    PressKeys("shift+Tab");  // the tabs take the focus from the rows
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(organizer.window()) == organizer.Control(IDC_TABS); }));
    Check("no-text-selected-unfocused", organizer.MainList());
}
// The window in the user's language: its menu bar, tabs, columns, status bar and empty texts,
// the entry dialog with its code-page warning, the rows' menu, the check bar and the help.
// Run by the translated tests alone (the English ones are the tests above).
TEST_F(OrganizerLook, TranslatedWindowAndDialogsLookAsTheirReferences)
{
    if (LanguageTag().empty()) GTEST_SKIP() << "the English window is shot by the tests above";
    AddDirect(1, {{L"Quarterly report", L"Reports\\2026", L"C:\\Data\\Reports\\q4.xlsx", nullptr, L"finance"},
                  {L"Café menu", nullptr, nullptr, L"https://café.example.org/menu", L""},
                  {L"Team wiki", L"", nullptr, L"https://wiki.example.org/team", L"team"}});
    AddDirect(2, {{L"Archive"}});
    Organizer organizer;
    ASSERT_TRUE(organizer.window());
    PlaceInFront(organizer);
    SelectRowOf(organizer.MainList(), 1);
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(organizer.window()) == organizer.MainList(); }));
    Check("main", organizer.window());

    organizer.Command(IDM_EDIT);
    HWND dialog = organizer.WaitForDialog(Text(IDS_EDIT_TITLE_BEFORE, {L"2"}));
    ASSERT_TRUE(dialog);
    SetTextOf(GetDlgItem(dialog, IDC_NAME), L"Café menu Ω");
    ASSERT_NE(TextOf(GetDlgItem(dialog, IDC_CODEPAGE_WARNING)), L"");
    Check("entry-dialog", dialog);
    Click(GetDlgItem(dialog, IDCANCEL));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));

    SelectRowOf(organizer.MainList(), 2);
    PressKeys("shift+F10");
    HWND menu = organizer.WaitForMenu();
    ASSERT_TRUE(menu);
    Check("context-menu", menu);
    PressKeys("Escape");
    ASSERT_TRUE(organizer.MenuClosed());

    PressKeys("F1");
    HWND help = organizer.WaitForDialog(Text(IDS_TITLE));
    ASSERT_TRUE(help);
    Check("help", help);
    PressKeys("Escape");
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(help); }));

    ShootFindDialog(organizer, LanguageTag() == "de" ? L"In beiden Listen suchen" : L"\u4e21\u65b9\u306e\u30ea\u30b9\u30c8");

    // The check bar over a list that needs repair, its Repair and Details buttons.
    RawSetValue(std::string(kMainListPath) + "\\7", "Name", REG_SZ, std::string("Stray") + '\0');
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(organizer.Control(IDC_CHECK_DETAILS)); }));
    Check("check-bar", organizer.window());
}
}  // namespace
