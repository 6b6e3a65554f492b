// The organizer driven through its window messages: what it shows, each edit checked both in
// the window and through the library, another program's changes and its hold of the lock.
#include <gtest/gtest.h>

#include "favo_lists.h"
#include "organizer_driver.h"

namespace {
using Rows = std::vector<std::vector<std::wstring>>;

class OrganizerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseTestDisplay()) << "no test display: run through ctest, after organizer_gui_start";
        ResetFavoState();
    }
    void TearDown() override { ResetFavoState(); }

    // Waits until the view shows `rows` (# and the five texts).
    static ::testing::AssertionResult Shows(HWND view, const Rows& rows, DWORD ms = kShortWaitMs)
    {
        Rows shown;
        if (WaitUntil([&] { return (shown = ::Rows(view)) == rows; }, ms)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the window shows " << Format(shown);
    }
};

// The rows the window shows for the entries of AddDirect, numbered from 1.
constexpr wchar_t kNoText[] = L"(no text)";

TEST_F(OrganizerTest, ShowsEachListNoTextApartFromAnEmptyTextAndTheCountAndLock)
{
    AddDirect(1, {{L"Alpha", L"cabi", nullptr, L"", L"tag"}, {L"Βήτα Ñ", nullptr, L"C:\\b", nullptr, nullptr}});
    AddDirect(2, {{L"Other", nullptr, nullptr, L"http://o", L""}});
    Organizer organizer;
    ASSERT_TRUE(organizer.window());
    EXPECT_TRUE(Shows(organizer.MainList(), {{L"1", L"Alpha", L"cabi", kNoText, L"", L"tag"},
                                             {L"2", L"??ta Ñ", kNoText, L"C:\\b", kNoText, kNoText}}))
        << "code page 1252 keeps no Greek capitals, and no text apart from the empty URL";
    EXPECT_TRUE(Shows(organizer.OtherList(), {{L"1", L"Other", kNoText, kNoText, L"http://o", L""}}));
    HWND status = organizer.Control(IDC_STATUS);
    EXPECT_EQ(StatusPart(status, 0), L"2 entries");
    EXPECT_EQ(StatusPart(status, 1), L"Lock: free");
    EXPECT_FALSE(IsWindowVisible(organizer.OtherList()));
    organizer.Command(IDM_SHOW_OTHER);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(organizer.OtherList()) && StatusPart(status, 0) == L"1 entry"; }));
    EXPECT_FALSE(IsWindowVisible(organizer.MainList()));
    EXPECT_FALSE(IsWindowVisible(organizer.Control(IDC_FINDINGS))) << "a clean list shows no bar";
}
}  // namespace
