// How the list's columns share the view's width, and the saved widths read back: plain
// numbers, no window.
#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "controls/column_widths.h"

namespace {
using Widths = std::vector<int>;

// Serves the failure messages: {75, 40, 40} comes out as "75 40 40 ", with a blank after each
// number.
std::string Described(const Widths& widths)
{
    std::string text;
    for (int width : widths) text += std::to_string(width) + " ";
    return text;
}

// Three columns that follow the window, wanting 100, 80 and 60, shrinkable to 50, 40 and 20;
// the middle one is the elastic one (the URL).
std::vector<ColumnRoom> Three(std::optional<int> firstChosen = std::nullopt, std::optional<int> elasticChosen = std::nullopt)
{
    // Each column is given as the width it wants, its minimum, and the width chosen for it; no
    // value there leaves the column free to follow the window. The third column stays free in each
    // case built from this.
    return {ColumnRoom{100, 50, firstChosen}, ColumnRoom{80, 40, elasticChosen}, ColumnRoom{60, 20, std::nullopt}};
}

TEST(ColumnWidths, TheElasticColumnTakesTheRoomAndGivesWayFirst)
{
    // Two cases turn on rounding. At 199 the elastic column is down to 40 and one pixel is still
    // missing; split 50 to 40 it is less than a pixel for either column, so the first gives it
    // whole and ends at 99. With the elastic column chosen at 70 and 200 available, 30 pixels are
    // missing: the shares are 16.7 and 13.3, taken as 17 and 13, which leaves 83 and 47.
    const struct {
        const char* what;
        std::vector<ColumnRoom> columns;
        int available;
        Widths expected;
    } cases[] = {
        {"exactly as wanted", Three(), 240, {100, 80, 60}},
        {"spare room to the elastic one", Three(), 400, {100, 240, 60}},
        {"the elastic one gives way first", Three(), 210, {100, 50, 60}},
        {"down to its minimum", Three(), 200, {100, 40, 60}},
        {"then the others, by what each has above its minimum (50 and 40)", Three(), 155, {75, 40, 40}},
        {"the rounding taken a pixel at a time", Three(), 199, {99, 40, 60}},
        {"all at their minimums", Three(), 110, {50, 40, 20}},
        {"narrower than the minimums: no further", Three(), 60, {50, 40, 20}},
        {"a chosen width is kept, the elastic one makes room", Three(150), 300, {150, 90, 60}},
        {"a chosen width does not give way", Three(150), 170, {150, 40, 20}},
        {"a chosen elastic column leaves the spare room empty", Three(std::nullopt, 70), 400, {100, 70, 60}},
        {"a chosen elastic column does not give way", Three(std::nullopt, 70), 200, {83, 70, 47}},
        {"a column wanting less than its minimum gets the minimum", {{10, 30, std::nullopt}, {0, 0, std::nullopt}}, 30,
         {30, 0}},
        {"no room at all", Three(), 0, {50, 40, 20}},
    };
    for (const auto& c : cases) {
        Widths widths = ShareWidth(c.columns, 1, c.available);
        EXPECT_EQ(widths, c.expected) << c.what << ": " << Described(widths);
        int sum = std::accumulate(widths.begin(), widths.end(), 0);
        int minimums = 0;
        // The least the columns can come to, where a chosen width counts in full because it does
        // not shrink. Three(150) gives 150 + 40 + 20 = 210, so at 170 the columns are wider than
        // the view and the sum below is not compared.
        for (size_t i = 0; i < c.columns.size(); ++i)
            minimums += c.columns[i].chosen ? *c.columns[i].chosen : c.columns[i].minimum;
        // With the elastic column chosen nothing takes up spare room: 100 + 70 + 60 fills 230 of
        // 400, so an exact fit is expected just where that column is free.
        if (minimums <= c.available && !c.columns[1].chosen) EXPECT_EQ(sum, c.available) << c.what;
    }
}

// The order matters: widths are read back by position in this list, so the three values expected
// below belong to Name, # and URL.
const std::vector<std::wstring> kTitles = {L"Name", L"#", L"URL"};
using Chosen = std::vector<std::optional<int>>;

TEST(ColumnWidths, SavedWidthsAreReadBackScaledAndOnlyWhenSane)
{
    // A saved width is scaled by the DPI asked for over the DPI saved: 170 becomes 170 * 144 / 96
    // = 255, and 60 saved at 144 becomes 40 at 96. The bounds of 16 and 4000 hold for the width at
    // 96 DPI, which is why 8000 saved at 192 is still accepted.
    const struct {
        const wchar_t* text;
        unsigned dpi;
        Chosen expected;
    } cases[] = {
        {L"dpi=96;Name=170;URL=320", 96, {170, std::nullopt, 320}},
        {L"dpi=96;Name=170;URL=320", 144, {255, std::nullopt, 480}},
        {L"dpi=144;#=60", 96, {std::nullopt, 40, std::nullopt}},
        {L"URL=320;dpi=96", 96, {std::nullopt, std::nullopt, 320}},  // in any order
        {L"dpi=96;Name=170;Name=20", 96, {170, std::nullopt, std::nullopt}},  // the first counts
        {L"dpi=96;Path=170;Name=;=5;;junk", 96, {std::nullopt, std::nullopt, std::nullopt}},
        {L"dpi=96;name=170", 96, {std::nullopt, std::nullopt, std::nullopt}},  // titles as they are
        {L"dpi=96;Name=-170", 96, {std::nullopt, std::nullopt, std::nullopt}},
        {L"dpi=96;Name=+170", 96, {std::nullopt, std::nullopt, std::nullopt}},
        {L"dpi=96;Name=0x10", 96, {std::nullopt, std::nullopt, std::nullopt}},
        {L"dpi=96;Name=1.5", 96, {std::nullopt, std::nullopt, std::nullopt}},
        {L"dpi=96;Name=15", 96, {std::nullopt, std::nullopt, std::nullopt}},     // too narrow to see
        {L"dpi=96;Name=16;URL=4000", 96, {16, std::nullopt, 4000}},              // the bounds
        {L"dpi=96;Name=4001", 96, {std::nullopt, std::nullopt, std::nullopt}},   // wider than any screen
        {L"dpi=192;Name=8000", 96, {4000, std::nullopt, std::nullopt}},          // judged at 96 DPI
        {L"dpi=96;Name=4294967466", 96, {std::nullopt, std::nullopt, std::nullopt}},  // wraps to 170 in 32 bits
        {L"Name=170", 96, {std::nullopt, std::nullopt, std::nullopt}},           // at no resolution
        {L"dpi=0;Name=170", 96, {std::nullopt, std::nullopt, std::nullopt}},
        {L"dpi=47;Name=170", 96, {std::nullopt, std::nullopt, std::nullopt}},
        {L"dpi=961;Name=170", 96, {std::nullopt, std::nullopt, std::nullopt}},
        {L"dpi=96x;Name=170", 96, {std::nullopt, std::nullopt, std::nullopt}},
        {L"", 96, {std::nullopt, std::nullopt, std::nullopt}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChosenWidthsFromText(c.text, kTitles, c.dpi), c.expected) << std::string(c.text, c.text + wcslen(c.text))
                                                                           << " at " << c.dpi;
    // 615 characters that begin with a pair accepted above, so it is the length that gets the text
    // refused as a whole.
    std::wstring tooLong = L"dpi=96;Name=170" + std::wstring(600, L';');
    EXPECT_EQ(ChosenWidthsFromText(tooLong, kTitles, 96), (Chosen{std::nullopt, std::nullopt, std::nullopt}));
}

TEST(ColumnWidths, WrittenWidthsReadBackAsTheyWere)
{
    // The widths are written unscaled beside their DPI. 333 at 120 DPI would be 266.4 at 96, so
    // converting to whole pixels at 96 on the way could not give 333 back for certain.
    const Chosen chosen = {210, std::nullopt, 333};
    std::wstring text = ChosenWidthsText(kTitles, chosen, 120);
    EXPECT_EQ(text, L"dpi=120;Name=210;URL=333");
    EXPECT_EQ(ChosenWidthsFromText(text, kTitles, 120), chosen);
    // A column without a chosen width is left out of the text, so with none chosen just the DPI
    // remains.
    EXPECT_EQ(ChosenWidthsText(kTitles, {std::nullopt, std::nullopt, std::nullopt}, 96), L"dpi=96");
}
}  // namespace
