// The chain of watchers in front of a window's own procedure: the order they see a message in,
// a message sent while another is handled, a watcher that answers itself, and the window's end.
// A message-only window, which needs no display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/message_watch.h"

namespace {
constexpr UINT kPlain = WM_APP + 1;     // passed on by every watcher
constexpr UINT kNested = WM_APP + 2;    // the watcher "B" sends kPlain to the window while it handles this
constexpr UINT kAnswered = WM_APP + 3;  // the watcher "B" answers this itself, with 7

std::vector<std::string> seen;  // who got which message, in order

std::string Step(const char* who, UINT message)
{
    return std::string(who) + ":" + std::to_string(message - WM_APP);
}

LRESULT CALLBACK OwnProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_APP) {
        seen.push_back(Step("own", message));
        return 1;
    }
    if (message == WM_NCDESTROY) seen.push_back("own:ncdestroy");
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK Watcher(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR name)
{
    const char* who = reinterpret_cast<const char*>(name);
    if (message >= WM_APP) seen.push_back(Step(who, message));
    if (message == WM_NCDESTROY) seen.push_back(std::string(who) + ":ncdestroy");
    if (std::string(who) == "B") {
        if (message == kAnswered) return 7;
        if (message == kNested) SendMessageW(window, kPlain, 0, 0);
    }
    return PassMessageOn(window, message, wParam, lParam);
}

class MessageWatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = OwnProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"MessageWatchTest";
        RegisterClassW(&windowClass);
        window_ = CreateWindowExW(0, L"MessageWatchTest", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(window_);
        ASSERT_TRUE(WatchMessages(window_, Watcher, 1, reinterpret_cast<DWORD_PTR>("A")));
        ASSERT_TRUE(WatchMessages(window_, Watcher, 2, reinterpret_cast<DWORD_PTR>("B")));
        seen.clear();
    }
    void TearDown() override
    {
        if (window_) DestroyWindow(window_);
    }
    HWND window_ = nullptr;
};

TEST_F(MessageWatch, EachMessageGoesThroughTheWatchersLastAddedFirstThenTheWindow)
{
    const struct {
        const char* what;
        UINT message;
        LRESULT answer;
        std::vector<std::string> steps;
    } cases[] = {
        {"passed on by both", kPlain, 1, {"B:1", "A:1", "own:1"}},
        {"answered by the first", kAnswered, 7, {"B:3"}},
        // The message sent meanwhile goes all the way, and the first one then goes on from B.
        {"sent while one is handled", kNested, 1, {"B:2", "B:1", "A:1", "own:1", "A:2", "own:2"}},
    };
    for (const auto& c : cases) {
        seen.clear();
        EXPECT_EQ(SendMessageW(window_, c.message, 0, 0), c.answer) << c.what;
        EXPECT_EQ(seen, c.steps) << c.what;
    }
}

TEST_F(MessageWatch, TheWatchersSeeTheWindowsEndAndGoWithIt)
{
    ASSERT_TRUE(DestroyWindow(window_));
    window_ = nullptr;
    EXPECT_EQ(seen, (std::vector<std::string>{"B:ncdestroy", "A:ncdestroy", "own:ncdestroy"}));
    EXPECT_FALSE(WatchMessages(nullptr, Watcher, 1, 0)) << "no window to watch";
}
}  // namespace
