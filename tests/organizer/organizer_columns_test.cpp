// The lists' columns in FavoOrganizer: they share the view's width as the window is resized,
// the URL taking the room; a width the user drags (or fits with a double click on a divider) is
// kept for both lists and for the next run; a saved width that is not sane is never used; and
// nothing of the old dividers stays on the screen after a resize.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "favo_runner.h"
#include "organizer_fixture.h"

namespace {
// The columns as the ListView numbers them.
enum { kName, kNumber, kCabiPath, kPath, kUrl, kTag, kColumns };
using Widths = std::array<int, kColumns>;
constexpr char kOrganizerKey[] = "Software\\Halvoreth\\FavoOrganizer";

Widths WidthsOf(HWND view)
{
    Widths widths{};
    for (int column = 0; column < kColumns; ++column)
        widths[column] = static_cast<int>(SendMessageW(view, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
    return widths;
}

std::string Described(const Widths& widths)
{
    std::string text;
    for (int width : widths) text += std::to_string(width) + " ";
    return text;
}

int Sum(const Widths& widths)
{
    return std::accumulate(widths.begin(), widths.end(), 0);
}

int ClientWidth(HWND view)
{
    RECT client = {};
    GetClientRect(view, &client);
    return client.right;
}

bool ScrollsSideways(HWND view)
{
    return (GetWindowLongW(view, GWL_STYLE) & WS_HSCROLL) != 0;
}

// True when the columns, as `widths` read them, fill the view exactly, with no horizontal
// scroll bar. A wait that checks the widths it keeps checks those: the window that lays out its
// columns in more than one message may have moved on by a second read.
bool Fills(HWND view, const Widths& widths)
{
    return Sum(widths) == ClientWidth(view) && !ScrollsSideways(view);
}

bool Fills(HWND view)
{
    return Fills(view, WidthsOf(view));
}

class OrganizerColumns : public OrganizerFixture {
protected:
    // The window made `width` by `height` and its columns fitted to it: their widths then.
    ::testing::AssertionResult Resize(int width, int height, Widths& widths, bool fill = true)
    {
        SetWindowPos(window(), nullptr, 20, 20, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        RECT rect = {};
        bool sized = WaitUntil([&] {
            GetWindowRect(window(), &rect);
            widths = WidthsOf(view());
            return rect.right - rect.left == width && rect.bottom - rect.top == height && (!fill || Fills(view(), widths));
        });
        if (sized) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "waited for the window at " << width << "x" << height
                                             << " with its columns filling the view's " << ClientWidth(view())
                                             << " pixels: it is " << rect.right - rect.left << "x"
                                             << rect.bottom - rect.top << ", columns " << Described(widths)
                                             << (ScrollsSideways(view()) ? "with" : "without")
                                             << " a horizontal scroll bar";
    }

    // Drags the right divider of a column's header by `by` pixels with the X mouse.
    void DragDivider(int column, int by)
    {
        RECT header = HeaderRect(view(), column);
        int x = header.right - 1, y = (header.top + header.bottom) / 2;
        RunLinux("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.3 mousedown 1 sleep 0.3 "
                 "mousemove " + std::to_string(x + by / 2) + " " + std::to_string(y) + " sleep 0.3 mousemove " +
                 std::to_string(x + by) + " " + std::to_string(y) + " sleep 0.3 mouseup 1 sleep 0.2 mousemove 1279 799");
    }
};

// Each column is as wide as its texts within its bounds, the URL takes what is left, and as the
// window narrows the URL gives way first, then the others, with no horizontal scroll bar while
// the minimums fit.
TEST_F(OrganizerColumns, ColumnsShareTheViewsWidthAndTheUrlTakesTheRoom)
{
    const std::wstring longPath(200, L'p');
    AddDirect(1, {{L"A name that needs more room than most", L"cabi", longPath.c_str(), L"http://example.com/a", L"t"},
                  {L"B", nullptr, L"C:\\b", nullptr, nullptr}});
    AddDirect(2, {{L"Other"}});
    ASSERT_NO_FATAL_FAILURE(Open());
    HWND status = organizer().Control(IDC_STATUS);
    ASSERT_TRUE(WaitUntil([&] { return StatusPart(status, 0) == L"2 entries"; }));
    Widths wide{}, middle{}, narrow{}, narrowest{};
    ASSERT_TRUE(Resize(1100, 500, wide));
    const int wideClient = ClientWidth(view());
    EXPECT_GT(wide[kName], Scaled(120)) << "the Name is as wide as its longest text: " << Described(wide);
    EXPECT_LT(wide[kName], Scaled(300)) << Described(wide);
    EXPECT_EQ(wide[kPath], Scaled(250)) << "a Path of 200 letters gets no more than a column's most";
    EXPECT_EQ(wide[kCabiPath], Scaled(90)) << "short texts: the column's least";
    EXPECT_EQ(wide[kTag], Scaled(60));
    EXPECT_GT(wide[kUrl], wide[kPath]) << "the URL has the room";
    EXPECT_TRUE(Fills(organizer().OtherList())) << "the hidden list's columns follow too: "
                                                 << Described(WidthsOf(organizer().OtherList()));

    ASSERT_TRUE(Resize(800, 500, middle));
    for (int column : {kName, kNumber, kCabiPath, kPath, kTag})
        EXPECT_EQ(middle[column], wide[column]) << "only the URL gives way at first: " << Described(middle);
    EXPECT_EQ(wide[kUrl] - middle[kUrl], wideClient - ClientWidth(view()));

    // Narrower than the others want: the URL at its minimum, the others give way in turn.
    ASSERT_TRUE(Resize(520, 400, narrow));
    EXPECT_EQ(narrow[kUrl], Scaled(80)) << Described(narrow);
    EXPECT_LT(narrow[kPath], wide[kPath]) << Described(narrow);
    EXPECT_LT(narrow[kName], wide[kName]) << Described(narrow);
    EXPECT_EQ(narrow[kNumber], wide[kNumber]) << "the numbers always show whole";

    // Narrower than every minimum: a scroll bar, and no column squeezed out of sight.
    ASSERT_TRUE(Resize(260, 300, narrowest, false));
    EXPECT_TRUE(WaitUntil([&] {
        narrowest = WidthsOf(view());
        return Sum(narrowest) > ClientWidth(view());
    }));
    for (int column = 0; column < kColumns; ++column) EXPECT_GE(narrowest[column], Scaled(36)) << Described(narrowest);

    // Back to where it was: the same widths.
    Widths again{};
    ASSERT_TRUE(Resize(1100, 500, again));
    EXPECT_EQ(Described(again), Described(wide));

    // Rows enough for a vertical scroll bar: the columns fill what it leaves, and all of the
    // view again once a taller window has no more need of it.
    std::vector<Texts> more(20, Texts{L"Row"});
    AddDirect(1, more);
    ASSERT_TRUE(WaitUntil([&] { return RowCount(view()) == 22; }));
    Widths scrolled{};
    ASSERT_TRUE(Resize(1100, 400, scrolled));
    EXPECT_TRUE(GetWindowLongW(view(), GWL_STYLE) & WS_VSCROLL) << "22 rows in a window 400 pixels high";
    EXPECT_LT(scrolled[kUrl], wide[kUrl]) << Described(scrolled);
    ASSERT_TRUE(Resize(1100, 750, scrolled));
    EXPECT_TRUE(WaitUntil([&] { return !(GetWindowLongW(view(), GWL_STYLE) & WS_VSCROLL) && Fills(view()); }))
        << Described(WidthsOf(view()));

    // A longer text that another program writes widens its column.
    AddDirect(1, {{L"C", L"a CabiPath longer than the column's least"}});
    EXPECT_TRUE(WaitUntil([&] { return WidthsOf(view())[kCabiPath] > Scaled(90) && Fills(view()); }))
        << Described(WidthsOf(view()));
}

// A divider dragged with the mouse sets that column's width: the URL makes room for it, the
// width stays as the window is resized, holds for the other list too, and is there again on
// the next start. "Fit the columns to the window" forgets it.
TEST_F(OrganizerColumns, AWidthTheUserDragsIsKeptAndRestored)
{
    AddDirect(1, {{L"Alpha", L"c", L"p", L"http://a", L"t"}, {L"Bravo"}});
    AddDirect(2, {{L"Other"}});
    ASSERT_NO_FATAL_FAILURE(Open());
    SetForegroundWindow(window());
    Widths before{}, after{};
    ASSERT_TRUE(Resize(900, 500, before));
    DragDivider(kName, 70);
    ASSERT_TRUE(WaitUntil([&] {
        after = WidthsOf(view());
        return after[kName] >= before[kName] + 66 && Fills(view(), after);
    })) << "the Name's divider was dragged by 70 pixels from " << Described(before) << "to " << Described(after);
    EXPECT_LE(after[kName], before[kName] + 74) << Described(after);
    EXPECT_EQ(before[kUrl] - after[kUrl], after[kName] - before[kName]) << "the URL made the room";
    const int chosen = after[kName];

    Widths resized{};
    ASSERT_TRUE(Resize(700, 450, resized));
    EXPECT_EQ(resized[kName], chosen) << "a width the user set stays: " << Described(resized);
    EXPECT_TRUE(WaitUntil([&] { return WidthsOf(organizer().OtherList())[kName] == chosen; }))
        << "and holds for the other list: " << Described(WidthsOf(organizer().OtherList()));
    EXPECT_EQ(Close(), 0u);

    auto saved = RawGetValue(kOrganizerKey, "Column widths");
    ASSERT_TRUE(saved.has_value()) << "nothing kept";
    EXPECT_EQ(saved->type, static_cast<DWORD>(REG_SZ));
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(WaitUntil([&] { return WidthsOf(view())[kName] == chosen && Fills(view()); }))
        << "after a new start: " << Described(WidthsOf(view()));

    organizer().Command(IDM_FIT_COLUMNS);
    Widths forgotten{};
    ASSERT_TRUE(Resize(900, 500, forgotten));  // the size the window had before the drag
    EXPECT_TRUE(WaitUntil([&] { return WidthsOf(view())[kName] == before[kName] && Fills(view()); }))
        << Described(WidthsOf(view()));
    EXPECT_EQ(Close(), 0u);
    EXPECT_FALSE(RawGetValue(kOrganizerKey, "Column widths").has_value()) << "nothing left to keep";
}

// A double click on a divider makes the column as wide as its longest text, beyond the most it
// takes by itself, and that width is kept like a dragged one.
TEST_F(OrganizerColumns, ADoubleClickOnADividerFitsTheColumnToItsTexts)
{
    const std::wstring longName = L"A name far longer than any column takes by itself, so that it is cut short";
    AddDirect(1, {{longName.c_str()}, {L"B"}});
    ASSERT_NO_FATAL_FAILURE(Open());
    SetForegroundWindow(window());
    Widths before{};
    ASSERT_TRUE(Resize(1200, 500, before));
    ASSERT_EQ(before[kName], Scaled(300)) << "the Name starts at its most: " << Described(before);
    RECT header = HeaderRect(view(), kName);
    int x = header.right - 1, y = (header.top + header.bottom) / 2;
    RunLinux("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
             " sleep 0.3 click --repeat 2 --delay 80 1 sleep 0.2 mousemove 1279 799");
    Widths fitted{};
    EXPECT_TRUE(WaitUntil([&] {
        fitted = WidthsOf(view());
        return fitted[kName] > Scaled(330) && Fills(view(), fitted);
    })) << "the Name wider, and the URL giving the room: " << Described(fitted);
    EXPECT_LT(fitted[kName], Scaled(600)) << "as wide as the text, not wider: " << Described(fitted);
    EXPECT_EQ(Close(), 0u);
    EXPECT_TRUE(RawGetValue(kOrganizerKey, "Column widths").has_value());
}

// What another program, or a damaged value, leaves as the saved widths: only a sane width
// at a sane resolution is used, scaled from it; anything else leaves the column to follow the
// window, and the window opens as always.
TEST_F(OrganizerColumns, HostileSavedWidthsAreIgnored)
{
    AddDirect(1, {{L"Alpha", L"c", L"p", L"http://a", L"t"}});
    ASSERT_NO_FATAL_FAILURE(Open());
    Widths automatic{};
    ASSERT_TRUE(WaitUntil([&] {
        automatic = WidthsOf(view());
        return Fills(view(), automatic);
    }));
    EXPECT_EQ(Close(), 0u);
    ASSERT_NE(automatic[kName], 222) << "the case below would not tell";

    // Texts go in through the A function, which stores them as UTF-16, as ours does.
    auto text = [](const std::string& value) { return value + '\0'; };
    const std::string padded = "dpi=96;Name=222" + std::string(5000, ';');
    const DWORD number = 222;
    struct Case {
        const char* what;
        DWORD type;
        std::string data;
        int name;  // the Name's width expected; 0: as it follows the window
    } cases[] = {
        {"sane", REG_SZ, text("dpi=96;Name=222"), 222},
        {"saved at 192 DPI", REG_SZ, text("dpi=192;Name=444;TAG=999999"), 222},
        {"without its ending", REG_SZ, std::string("dpi=96;Name=222"), 222},
        {"negative", REG_SZ, text("dpi=96;Name=-222"), 0},
        {"zero", REG_SZ, text("dpi=96;Name=0"), 0},
        {"too narrow to see", REG_SZ, text("dpi=96;Name=3"), 0},
        {"wider than any screen", REG_SZ, text("dpi=96;Name=99999"), 0},
        {"enormous", REG_SZ, text("dpi=96;Name=99999999999999999999"), 0},
        {"not a number", REG_SZ, text("dpi=96;Name=wide"), 0},
        {"a number and more", REG_SZ, text("dpi=96;Name=222px"), 0},
        {"blanks", REG_SZ, text("dpi=96;Name= 222"), 0},
        {"no resolution", REG_SZ, text("Name=222"), 0},
        {"resolution zero", REG_SZ, text("dpi=0;Name=222"), 0},
        {"absurd resolution", REG_SZ, text("dpi=100000;Name=222"), 0},
        {"not text", REG_DWORD, std::string(reinterpret_cast<const char*>(&number), sizeof number), 0},
        {"bytes", REG_BINARY, std::string(reinterpret_cast<const char*>(L"dpi=96;Name=222"), 32), 0},
        {"expandable text", REG_EXPAND_SZ, text("dpi=96;Name=222"), 0},
        {"far too long", REG_SZ, text(padded), 0},
        {"empty", REG_SZ, text(""), 0},
        {"odd bytes", REG_SZ, std::string("\xff\xfe\x81", 3), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawSetValue(kOrganizerKey, "Column widths", c.type, c.data);
        ASSERT_NO_FATAL_FAILURE(Open());
        // The saved widths are read before the columns are first fitted.
        Widths shown{};
        EXPECT_TRUE(WaitUntil([&] {
            shown = WidthsOf(view());
            return Fills(view(), shown);
        })) << Described(shown);
        EXPECT_EQ(shown[kName], c.name ? Scaled(c.name) : automatic[kName]) << Described(shown);
        EXPECT_EQ(shown[kTag], automatic[kTag]) << "no TAG of 999999 pixels";
        EXPECT_EQ(RowCount(view()), 1);
        EXPECT_EQ(Close(), 0u);
        // What was not used is not kept either.
        EXPECT_EQ(RawGetValue(kOrganizerKey, "Column widths").has_value(), c.name != 0);
    }
}

// Whatever the view painted before must not stay after the window grows or shrinks: a shot of
// the window after it went wider and narrower matches one taken before at the same size.
TEST_F(OrganizerColumns, NoOldDividerStaysAfterAResize)
{
    AddDirect(1, {{L"Alpha", L"c", L"p", L"http://a", L"t"}, {L"Bravo", nullptr, L"C:\\b"}, {L"Charlie"}});
    ASSERT_NO_FATAL_FAILURE(Open());
    SetForegroundWindow(window());
    const std::string compare = Environment(L"QUENTIL_COMPARE_SHOT");
    ASSERT_FALSE(compare.empty()) << "QUENTIL_COMPARE_SHOT names the comparing script";
    Widths widths{};
    ASSERT_TRUE(Resize(760, 420, widths));
    const std::wstring first = TestFilePath(L"columns-before.png"), second = TestFilePath(L"columns-after.png");
    // Shot until two in a row agree: the first paint may still be under way.
    std::string differing;
    ASSERT_TRUE(WaitUntil([&] {
        Sleep(300);
        return Screenshot(window(), first) && Screenshot(window(), second) &&
               RunLinux("'" + compare + "' '" + LinuxPath(first) + "' '" + LinuxPath(second) + "' 0", kShortWaitMs,
                        &differing) == 0;
    })) << "the window never held still: " << differing;
    for (const auto& size : {std::pair{1000, 600}, std::pair{560, 360}, std::pair{900, 380}, std::pair{760, 420}}) {
        ASSERT_TRUE(Resize(size.first, size.second, widths)) << size.first << "x" << size.second;
        Sleep(200);  // a few repaints between the sizes, as a hand on the frame gives
    }
    EXPECT_TRUE(WaitUntil([&] {
        Sleep(300);
        return Screenshot(window(), second) &&
               RunLinux("'" + compare + "' '" + LinuxPath(second) + "' '" + LinuxPath(first) + "' 40", kShortWaitMs,
                        &differing) == 0;
    })) << "pixels that differ from before the resizes: " << differing;
}
}  // namespace
