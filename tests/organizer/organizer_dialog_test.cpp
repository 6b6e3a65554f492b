// The entry dialog's boxes and title, the line an empty list shows, and "(no text)" on a
// selected row: what the window shows, read back through its messages and the screen's pixels,
// and what the library stores.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "organizer_fixture.h"

namespace {
using Rows = std::vector<std::vector<std::wstring>>;

struct BoxedField {
    int box, edit;
    const char* name;
};
constexpr BoxedField kBoxedFields[] = {
    {IDC_HAS_CABIPATH, IDC_CABIPATH, "CabiPath"},
    {IDC_HAS_PATH, IDC_PATH, "Path"},
    {IDC_HAS_URL, IDC_URL, "URL"},
    {IDC_HAS_TAG, IDC_TAG, "TAG"},
};

bool Enabled(HWND dialog, int id)
{
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

class OrganizerDialog : public OrganizerFixture {
protected:
    // Opens the Edit dialog of the selected row.
    HWND OpenEdit(const std::wstring& title = L"Edit entry 1")
    {
        organizer().Command(IDM_EDIT);
        return organizer().WaitForDialog(title);
    }
    void Close(HWND dialog, int button)
    {
        Click(GetDlgItem(dialog, button));
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); })) << "the dialog closes";
    }
};

TEST_F(OrganizerDialog, AClearedBoxDisablesItsFieldAndOkStoresNoTextForIt)
{
    // CabiPath and URL hold texts (the URL an empty one), Path and TAG none.
    Start({{L"One", L"cabi", nullptr, L"", nullptr}});
    std::string before = Everything();
    HWND dialog = OpenEdit();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(Enabled(dialog, IDC_NAME)) << "the Name always holds a text";
    for (const BoxedField& field : kBoxedFields) {
        SCOPED_TRACE(field.name);
        HWND box = GetDlgItem(dialog, field.box);
        bool had = IsChecked(box);
        EXPECT_EQ(Enabled(dialog, field.edit), had);
        std::wstring text = TextOf(GetDlgItem(dialog, field.edit));
        Click(box);
        ASSERT_TRUE(WaitUntil([&] { return IsChecked(box) != had && Enabled(dialog, field.edit) != had; }))
            << "the field follows its box";
        Click(box);
        ASSERT_TRUE(WaitUntil([&] { return IsChecked(box) == had && Enabled(dialog, field.edit) == had; }));
        EXPECT_EQ(TextOf(GetDlgItem(dialog, field.edit)), text) << "toggling keeps what the field held";
    }
    Close(dialog, IDOK);
    // An edit is done before the next command is taken: once the dialog is open again, the
    // first OK has done all it would.
    dialog = OpenEdit();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(Everything(), before) << "boxes only toggled back change nothing";

    // A cleared box with a text in its field stores no text; a checked box with an empty field
    // stores an empty text.
    Click(GetDlgItem(dialog, IDC_HAS_CABIPATH));
    ASSERT_TRUE(WaitUntil([&] { return !Enabled(dialog, IDC_CABIPATH); }));
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_CABIPATH)), L"cabi");
    Click(GetDlgItem(dialog, IDC_HAS_PATH));
    Click(GetDlgItem(dialog, IDC_HAS_TAG));
    ASSERT_TRUE(WaitUntil([&] { return Enabled(dialog, IDC_PATH) && Enabled(dialog, IDC_TAG); }));
    Close(dialog, IDOK);
    EXPECT_EQ(ShownRows(view()).size(), 1u);
    EXPECT_TRUE(WaitUntil([&] { return LibraryRows(1) == Rows{{L"One", kNone, L"", L"", L""}}; }))
        << Format(LibraryRows(1));
    EXPECT_TRUE(WaitUntil([&] { return ShownRows(view()) == Rows{{L"1", L"One", kNoText, L"", L"", L""}}; }))
        << Format(ShownRows(view()));

    // The hint says both meanings.
    dialog = OpenEdit();
    ASSERT_TRUE(dialog);
    std::wstring hint = TextOf(GetDlgItem(dialog, IDC_TEXT_HINT));
    EXPECT_NE(hint.find(L"no text at all"), std::wstring::npos) << Utf8(hint);
    EXPECT_NE(hint.find(L"empty text (\"\")"), std::wstring::npos) << Utf8(hint);
    Close(dialog, IDCANCEL);
}

// How wide a text is in the caption's font of this screen.
int CaptionWidth(const std::wstring& text)
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    HDC screen = GetDC(nullptr);
    HGDIOBJ was = SelectObject(screen, font);
    SIZE size = {};
    GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(screen, was);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    return size.cx;
}

std::wstring Repeated(const std::wstring& part, int times)
{
    std::wstring text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

// The names the window shows are in the code page the library stores in, which keeps no
// surrogate pair and no combining mark: how a cut keeps those whole is checked without a
// window (organizer_rows_test).
TEST_F(OrganizerDialog, ALongNameInTheTitleIsCutWithAnEllipsisSoThatTheTitleFits)
{
    const std::wstring before = L"Edit entry 1 (\u201c", after = L"\u201d)";
    const struct {
        std::wstring name;
        bool cut;
    } cases[] = {
        {L"Alpha", false},
        {Repeated(L"Quarterly report ", 20), true},
        {Repeated(L"W", 300), true},      // wide letters
        {Repeated(L"il", 300), true},     // narrow ones
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.name.substr(0, 20)));
        Stop();
        ResetFavoState();
        Start({{c.name.c_str()}});
        HWND dialog = OpenEdit();
        ASSERT_TRUE(dialog);
        std::wstring title = TextOf(dialog);
        RECT frame;
        GetWindowRect(dialog, &frame);
        int width = frame.right - frame.left;
        if (!c.cut) {
            EXPECT_EQ(title, before + c.name + after);
        } else {
            ASSERT_GT(title.size(), before.size() + after.size() + 1) << Utf8(title);
            EXPECT_EQ(title.substr(0, before.size()), before);
            ASSERT_EQ(title.substr(title.size() - 3), L"\u2026" + after) << Utf8(title);
            std::wstring kept = title.substr(before.size(), title.size() - before.size() - 3);
            EXPECT_EQ(c.name.substr(0, kept.size()), kept) << "the start of the name";
            EXPECT_LE(CaptionWidth(title), width - GetSystemMetrics(SM_CXSIZE)) << "it fits beside the close button";
            EXPECT_GE(CaptionWidth(title), width * 3 / 4) << "it is not cut shorter than it needs";
        }
        Close(dialog, IDCANCEL);
    }
}

// The colours of the screen's pixels in `rect`, each with the count of its pixels; empty when
// the screen could not be read.
std::map<COLORREF, int> ScreenColours(const RECT& rect)
{
    std::map<COLORREF, int> colours;
    if (rect.right <= rect.left || rect.bottom <= rect.top) return colours;
    std::string crop = std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top) + "+" +
                       std::to_string(rect.left) + "+" + std::to_string(rect.top);
    // One line a colour: "   12: (255,255,255) #FFFFFF white".
    std::string lines;
    if (RunLinux("import -window root -crop " + crop +
                     " +repage png:- | convert png:- -depth 8 -format %c histogram:info:-",
                 kShortWaitMs, &lines) != 0)
        return colours;
    for (size_t at = 0; at < lines.size();) {
        size_t end = lines.find('\n', at);
        if (end == std::string::npos) end = lines.size();
        std::string line = lines.substr(at, end - at);
        at = end + 1;
        int count = 0, red = 0, green = 0, blue = 0;
        size_t open = line.find('(');
        if (open == std::string::npos || std::sscanf(line.c_str(), " %d:", &count) != 1 ||
            std::sscanf(line.c_str() + open, "(%d,%d,%d", &red, &green, &blue) != 3)
            continue;
        colours[RGB(red, green, blue)] += count;
    }
    return colours;
}

// The pixels of `rect` that are not of the colour `background`.
int PixelsOtherThan(const RECT& rect, COLORREF background)
{
    int others = 0;
    for (const auto& [colour, count] : ScreenColours(rect))
        if (colour != background) others += count;
    return others;
}

// The part of the view below its header and inside its border, on the screen.
RECT RowsArea(HWND view)
{
    RECT area, header;
    GetWindowRect(view, &area);
    GetWindowRect(reinterpret_cast<HWND>(SendMessageW(view, LVM_GETHEADER, 0, 0)), &header);
    area.top = header.bottom + 1;
    InflateRect(&area, -4, -4);
    return area;
}

TEST_F(OrganizerDialog, AnEmptyListAndAFilterThatHidesEveryRowSaySoInTheView)
{
    Start({});
    COLORREF blank = GetSysColor(COLOR_WINDOW);
    // Some letters' worth: a line of text, not a stray pixel.
    const int kText = 200;
    int shown = 0;
    EXPECT_TRUE(WaitUntil([&] { return (shown = PixelsOtherThan(RowsArea(view()), blank)) > kText; }))
        << "an empty list says how to add the first entry; " << shown << " pixels drawn";

    AddDirect(1, {{L"Alpha"}});
    ASSERT_TRUE(ShowsNames(view(), {L"Alpha"}));
    RECT belowTheRow = RowsArea(view());
    belowTheRow.top = RowRect(view(), 0).bottom + 2;
    EXPECT_TRUE(WaitUntil([&] { return (shown = PixelsOtherThan(belowTheRow, blank)) == 0; }))
        << "a list with rows shows no such line; " << shown << " pixels drawn below the row";

    organizer().Command(IDM_FIND);
    HWND box = organizer().Control(IDC_FILTER);
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(window()) == box; }));
    SetTextOf(box, L"zzz");
    ASSERT_TRUE(WaitUntil([&] { return RowCount(view()) == 0; }));
    EXPECT_TRUE(WaitUntil([&] { return (shown = PixelsOtherThan(RowsArea(view()), blank)) > kText; }))
        << "a filter that hides every row says so; " << shown << " pixels drawn";
}

// The screen rectangle of a cell: the row's height, the column's header width, inset.
RECT CellRect(HWND view, int row, int column)
{
    RECT rowRect = RowRect(view, row), header = HeaderRect(view, column);
    RECT cell = {header.left + 3, rowRect.top + 1, header.right - 3, rowRect.bottom - 1};
    return cell;
}

COLORREF MostCommon(const std::map<COLORREF, int>& colours)
{
    auto most = std::max_element(colours.begin(), colours.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == colours.end() ? CLR_INVALID : most->first;
}

// "count×RRGGBB, ..." of the commonest colours, for failure messages.
std::string Described(const std::map<COLORREF, int>& colours)
{
    std::vector<std::pair<int, COLORREF>> byCount;
    for (const auto& [colour, count] : colours) byCount.push_back({count, colour});
    std::sort(byCount.rbegin(), byCount.rend());
    std::string text;
    char one[32];
    for (size_t i = 0; i < byCount.size() && i < 6; ++i) {
        COLORREF c = byCount[i].second;
        std::snprintf(one, sizeof one, "%s%d x %02X%02X%02X", i ? ", " : "", byCount[i].first, GetRValue(c), GetGValue(c),
                      GetBValue(c));
        text += one;
    }
    return text.empty() ? "no pixels" : text;
}

TEST_F(OrganizerDialog, NoTextOnASelectedRowLooksUnlikeTheTextNoText)
{
    // CabiPath holds the text "(no text)"; Path holds no text.
    constexpr int kCabiPathColumn = 2, kPathColumn = 3;
    Start({{L"Real", kNoText, nullptr}});
    ASSERT_TRUE(WaitUntil([&] { return SelectedRows(view()) == std::vector<int>{0}; }));
    EXPECT_EQ(CellText(view(), 0, kCabiPathColumn), CellText(view(), 0, kPathColumn)) << "the same words";
    const struct {
        const char* selection;
        int background, text;
    } looks[] = {
        {"focused", COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT},
        {"without the focus", COLOR_BTNFACE, COLOR_BTNTEXT},
    };
    for (const auto& look : looks) {
        SCOPED_TRACE(look.selection);
        if (look.background == COLOR_BTNFACE) {
            PressKeys("shift+Tab");  // to the tabs
            ASSERT_TRUE(WaitUntil([&] { return FocusOf(window()) == organizer().Control(IDC_TABS); }));
        }
        COLORREF background = GetSysColor(look.background), text = GetSysColor(look.text);
        std::map<COLORREF, int> real, none;
        // The text's colour shows in the real text's cell, never in the other, which is selected
        // all the same and has letters of its own.
        EXPECT_TRUE(WaitUntil([&] {
            real = ScreenColours(CellRect(view(), 0, kCabiPathColumn));
            none = ScreenColours(CellRect(view(), 0, kPathColumn));
            return MostCommon(real) == background && MostCommon(none) == background && real.count(text) &&
                   !none.count(text) && PixelsOtherThan(CellRect(view(), 0, kPathColumn), background) > 20;
        })) << "the real text's cell has " << Described(real) << "; no text's has " << Described(none);
    }
}
}  // namespace
