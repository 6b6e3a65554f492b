// The base fixture of the window's tests: each test starts from empty lists, no backups and no
// lock held, with the mouse off the rows (which show hover texts); it may fill the lists and
// start the organizer on them, and it has the checks that wait for the window and the library
// to show a result. The organizer it started is closed after the test, and what the test left
// is cleared.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "favo_lists.h"
#include "organizer_driver.h"

using Names = std::vector<std::wstring>;
inline constexpr wchar_t kNoText[] = L"(no text)";
// The ListView's columns as it numbers them (Name is its item, then # and the texts).
inline constexpr int kNameColumn = 0, kUrlColumn = 4;

class OrganizerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseTestDisplay()) << "no test display: run it through ctest, which gives it an X display of its own";
        ResetFavoState();
        DeleteKeptBackups();
        SetEnvironmentVariableW(L"FAVOORGANIZER_SHELL_LOG", nullptr);
        RunLinux("xdotool mousemove 1279 799");  // away from the rows, which show hover texts
    }
    void TearDown() override
    {
        organizer_.reset();
        SetEnvironmentVariableW(L"FAVOORGANIZER_SHELL_LOG", nullptr);
        ResetFavoState();  // gives back the lock the test took, too
        DeleteKeptBackups();
    }

    // Opens the organizer on the lists as they are.
    void Open()
    {
        organizer_ = std::make_unique<Organizer>();
        ASSERT_TRUE(organizer_->window());
    }
    // Opens the organizer on lists that hold `main` and `other`, its main list in front with the
    // keyboard (keys go to the foreground window) and its first row selected.
    void Start(const std::vector<Texts>& main, const std::vector<Texts>& other = {})
    {
        if (!main.empty()) AddDirect(1, main);
        if (!other.empty()) AddDirect(2, other);
        ASSERT_NO_FATAL_FAILURE(Open());
        SetForegroundWindow(window());
        ASSERT_TRUE(WaitUntil([&] { return FocusOf(window()) == view(); })) << "the list has the keyboard";
        if (!main.empty()) SelectRowOf(view(), 0);
    }
    // Closes the organizer, for a test that starts it again.
    void Stop() { organizer_.reset(); }
    // Closes it as the close button does: its exit code (-1 when it did not end).
    DWORD Close()
    {
        DWORD code = organizer_->Close();
        organizer_.reset();
        return code;
    }

    Organizer& organizer() { return *organizer_; }
    HWND window() const { return organizer_->window(); }
    HWND view() const { return organizer_->MainList(); }

    // The screen's resolution, and 96 DPI pixels at it.
    static UINT ScreenDpi()
    {
        HDC screen = GetDC(nullptr);
        UINT dpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY));
        ReleaseDC(nullptr, screen);
        return dpi;
    }
    static int Scaled(int pixels) { return MulDiv(pixels, static_cast<int>(ScreenDpi()), 96); }

    // The Name column of the rows `list` shows, once it shows `names`.
    static ::testing::AssertionResult ShowsNames(HWND list, const Names& names, DWORD ms = kShortWaitMs)
    {
        Names shown;
        if (WaitUntil([&] { return (shown = NamesShown(list)) == names; }, ms)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the window shows " << Format({shown});
    }
    ::testing::AssertionResult ShowsNames(const Names& names) { return ShowsNames(view(), names); }
    static Names NamesShown(HWND list)
    {
        Names names;
        for (const auto& row : ShownRows(list)) names.push_back(row[1]);
        return names;
    }
    static Names LibraryNames(LONG list)
    {
        Names names;
        for (const auto& row : LibraryRows(list)) names.push_back(row[0]);
        return names;
    }
    // The Names the library reads, once they are `names`.
    static ::testing::AssertionResult LibraryHolds(LONG list, const Names& names)
    {
        Names held;
        if (WaitUntil([&] { return (held = LibraryNames(list)) == names; })) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the library reads " << Format({held});
    }
    static std::vector<int> SelectedRows(HWND list)
    {
        std::vector<int> rows;
        for (int row = 0; row < RowCount(list); ++row)
            if (SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED)
                rows.push_back(row);
        return rows;
    }
    POINT RowPoint(int row) const
    {
        RECT rect = RowRect(view(), row);
        return {rect.left + 40, (rect.top + rect.bottom) / 2};
    }
    // A message box of the organizer that says `words`, closed with OK.
    ::testing::AssertionResult Says(const std::wstring& words)
    {
        HWND box = organizer().WaitForDialog(L"Favorites Organizer");
        if (!box) return ::testing::AssertionFailure() << "no message box";
        std::wstring said = organizer().DialogTexts(box);
        Click(GetDlgItem(box, IDOK));
        WaitUntil([&] { return !IsWindow(box); });
        if (said.find(words) != std::wstring::npos) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "it said " << Format({{said}});
    }

private:
    std::unique_ptr<Organizer> organizer_;
};
