// The organizer and the clipboard: entries copied as text and in favo's JSON form, pasted back
// whole, and lines of text pasted as names. A program of its own: under Wine, the process that
// ran this test could later no longer create the library's lock object (CreateMutex failed
// with ERROR_INVALID_HANDLE), which failed every test after it in that process.
#include "organizer_fixture.h"

namespace {
using OrganizerFeatures = OrganizerFixture;

// The clipboard as the test process reads and fills it.
std::optional<std::wstring> ClipboardText()
{
    if (!OpenClipboard(nullptr)) return std::nullopt;
    std::optional<std::wstring> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}
std::optional<std::string> ClipboardJson()
{
    UINT format = RegisterClipboardFormatW(L"Favo entries JSON");
    if (!OpenClipboard(nullptr)) return std::nullopt;
    std::optional<std::string> json;
    if (HANDLE data = GetClipboardData(format)) {
        json = static_cast<const char*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return json;
}
bool PutClipboardText(const std::wstring& text)
{
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    bool put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    return put;
}

// Ctrl+C puts the selected entries on the clipboard as text and in favo's JSON form; Ctrl+V
// pastes them whole, or lines of text as names; Ctrl+X cuts.
TEST_F(OrganizerFeatures, TheClipboardCarriesEntriesWholeAndLinesOfTextAsNames)
{
    ASSERT_NO_FATAL_FAILURE(Start({{L"A", nullptr, L"C:\\a", L"", L"t"}, {L"B"}, {L"C", L"cc"}}, {{L"Other"}}));
    ASSERT_TRUE(PutClipboardText(L"before"));
    // A click on the row that has the focus already starts renaming it, once the time of a
    // double click has passed: Ctrl+C would then copy from the name's edit box. So the first
    // click goes to another row.
    SelectRowOf(view(), 1);
    ClickAt(RowPoint(0));
    ClickAt(RowPoint(2), 1, "ctrl");
    ASSERT_TRUE(WaitUntil([&] { return SelectedRows(view()) == std::vector<int>{0, 2}; }));
    PressKeys("ctrl+c");
    std::optional<std::wstring> text;
    EXPECT_TRUE(WaitUntil([&] { return (text = ClipboardText()) && *text != L"before"; }));
    EXPECT_EQ(text.value_or(L""), L"A\t\tC:\\a\t\tt\r\nC\tcc\t\t\t\r\n");
    std::optional<std::string> copied = ClipboardJson();
    ASSERT_TRUE(copied);
    EXPECT_EQ(json::parse(*copied, nullptr, false),
              json::array({Entry(1, "A", nullptr, "C:\\a", "", "t"), Entry(3, "C", "cc")}));

    organizer().Command(IDM_SHOW_OTHER);
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(window()) == organizer().OtherList(); }));
    SelectRowOf(organizer().OtherList(), 0);
    PressKeys("ctrl+v");
    ASSERT_TRUE(LibraryHolds(2, {L"Other", L"A", L"C"}));
    EXPECT_EQ(LibraryRows(2)[1], (std::vector<std::wstring>{L"A", kNone, L"C:\\a", L"", L"t"})) << "no text stays none";
    EXPECT_TRUE(ShowsNames(organizer().OtherList(), {L"Other", L"A", L"C"}));

    ASSERT_TRUE(PutClipboardText(L"First line\r\n\r\nSecond line\r\n"));
    SelectRowOf(organizer().OtherList(), 0);
    PressKeys("ctrl+v");
    EXPECT_TRUE(LibraryHolds(2, {L"Other", L"First line", L"Second line", L"A", L"C"})) << "below the selection";

    std::string before = Everything();
    ASSERT_TRUE(PutClipboardText(L"[{\"name\": \"broken\""));
    PressKeys("ctrl+v");
    EXPECT_TRUE(Says(L"Paste: the clipboard is not valid JSON."));
    EXPECT_EQ(Everything(), before);

    PressKeys("ctrl+1");
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(window()) == view(); }));
    SelectRowOf(view(), 1);
    PressKeys("ctrl+x");
    EXPECT_TRUE(LibraryHolds(1, {L"A", L"C"}));
    EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == std::optional<std::wstring>(L"B\t\t\t\t\r\n"); }));
}

}  // namespace
