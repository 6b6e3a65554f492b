// The check bar and repair in the window's words: what is wrong with a list, counted, with a
// Details view listing it all; repair through the core, with the removal of keys that are not
// entries as a choice and the backup named once; and an edit of such a list refused with
// "Repair the list first".
#include <gtest/gtest.h>

#include <windows.h>

#include "organizer_fixture.h"

namespace {
// Takes an entry's number or any other key name, so the tests can also make keys that are not
// entries, such as "x".
std::string Key(const std::string& below)
{
    return std::string(kMainListPath) + "\\" + below;
}

// The terminating null is added to the string itself, because the stored size comes from the
// string's length.
void SetName(const std::string& entry, const std::string& name)
{
    RawSetValue(Key(entry), "Name", REG_SZ, name + '\0');
}

using OrganizerCheck = OrganizerFixture;

// Four keys make the library look for entries 1 to 4. The five problems are then: 3 missing, 4
// missing, the name of 2 not text, 5 beyond the end, and x not an entry. The bar spells out the
// first and counts the other four.
TEST_F(OrganizerCheck, TheBarCountsTheProblemsInUserWordsAndDetailsListsThemAll)
{
    // Keys 1, 2, x and 5: the library counts four entries, finds no 3 and 4, never reaches 5.
    SetName("1", "A");
    // The length of 4 is given because the bytes contain zeros, at the first of which a plain
    // literal would end. They are the number 5, lowest byte first.
    RawSetValue(Key("2"), "Name", REG_DWORD, std::string("\x05\0\0\0", 4));
    SetName("x", "X");
    SetName("5", "E");
    Organizer organizer;
    HWND bar = organizer.Control(IDC_FINDINGS);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(bar); }));
    std::wstring text = TextOf(bar);
    EXPECT_EQ(text, L"5 problems in this list: entry 3 is missing, so the entries after it cannot be read; and 4 more");
    EXPECT_EQ(text.find(L"subkey"), std::wstring::npos);
    EXPECT_EQ(CellText(organizer.MainList(), 1, 0), L"(not text: the number 5)") << "the REG_DWORD Name, readable";
    // Read as text, the bytes 05 00 00 00 end at the first zero, which leaves the single character
    // 5.
    EXPECT_EQ(LibraryRows(1)[1][0], std::wstring(L"\x05")) << "the library reads its bytes as if they were text";
    ASSERT_TRUE(IsWindowVisible(organizer.Control(IDC_CHECK_DETAILS)));

    Click(organizer.Control(IDC_CHECK_DETAILS));
    std::wstring details = organizer.AnswerMessageBox(IDOK);
    // Position 0 means the message begins with this sentence; the lines below may stand anywhere
    // after it.
    EXPECT_EQ(details.find(L"The main list needs repair: 5 problems."), 0u) << Format({{details}});
    for (const wchar_t* line : {L"\x2022 entry 3 is missing, so the entries after it cannot be read",
                                L"\x2022 entry 4 is missing, so the entries after it cannot be read",
                                L"\x2022 entry 2's name is not text",
                                L"\x2022 1 entry is hidden beyond the end of the list",
                                L"\x2022 a key that is not an entry"})
        EXPECT_NE(details.find(line), std::wstring::npos) << Format({{line}}) << " in " << Format({{details}});
    EXPECT_EQ(details.find(L"favo"), std::wstring::npos) << Format({{details}});
}

// Past a missing entry the rows are not the keys' positions: the words for a value that is not
// text go on the row of the entry that holds it.
TEST_F(OrganizerCheck, AValueThatIsNotTextIsShownOnItsOwnEntrysRowPastAGap)
{
    // Keys 1, 2, 4, 5, 6 and 7: the library reads entries 1..6, and finds no 3.
    for (const char* key : {"1", "2", "4", "6", "7"}) SetName(key, std::string("Entry ") + key);
    RawSetValue(Key("5"), "Name", REG_DWORD, std::string("\x05\0\0\0", 4));
    Organizer organizer;
    HWND view = organizer.MainList();
    ASSERT_TRUE(WaitUntil([&] { return RowCount(view) == 5; }));
    const wchar_t* names[] = {L"Entry 1", L"Entry 2", L"Entry 4", L"(not text: the number 5)", L"Entry 6"};
    for (int row = 0; row < 5; ++row) EXPECT_EQ(CellText(view, row, 0), names[row]) << "row " << row;
}

TEST_F(OrganizerCheck, RepairDeletesTheKeysThatAreNotEntriesOnlyWhenAsked)
{
    struct Case {
        int answer;
        bool keyKept;
        const wchar_t* said;
    } cases[] = {
        {IDYES, false, L"Repaired the main list: 2 entries, numbered 1 to 2. Deleted 1 key that was not an entry."},
        {IDNO, true, L"Repaired the main list: 2 entries, numbered 1 to 2.\n\nLeft as it is:\n\x2022 entry 3 is "
                     L"missing, so the entries after it cannot be read\n\x2022 a key that is not an entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer == IDYES ? "Yes" : "No");
        ResetFavoState();
        SetName("1", "A");
        SetName("3", "C");
        SetName("x", "X");
        Organizer organizer;
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(organizer.Control(IDC_REPAIR)); }));
        Click(organizer.Control(IDC_REPAIR));
        std::wstring question = organizer.AnswerMessageBox(c.answer);
        EXPECT_NE(question.find(L"Also delete the keys that are not entries?"), std::wstring::npos)
            << Format({{question}});
        std::wstring said = organizer.AnswerMessageBox(IDOK);
        EXPECT_EQ(said.find(c.said), 0u) << Format({{said}});
        size_t backup = said.find(L"The list as it was is saved in favo-main-repair-backup-");
        EXPECT_NE(backup, std::wstring::npos) << Format({{said}});
        EXPECT_EQ(said.find(L"favo-main-repair-backup-", backup + 40), std::wstring::npos) << "named once";
        EXPECT_EQ(said.find(L":\\"), std::wstring::npos) << "by its file name alone: " << Format({{said}});
        EXPECT_TRUE(RawKeyExists(Key("1")) && RawKeyExists(Key("2")) && !RawKeyExists(Key("3")));
        EXPECT_EQ(RawKeyExists(Key("x")), c.keyKept);
        EXPECT_EQ(LibraryRows(1).size(), c.keyKept ? 3u : 2u) << "the key that is not an entry is counted";
    }
}

TEST_F(OrganizerCheck, AnEditOfAListThatNeedsRepairIsRefusedInWindowWords)
{
    SetName("1", "A");
    SetName("3", "C");
    std::string before = Everything();
    Organizer organizer;
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(organizer.Control(IDC_FINDINGS)); }));
    SelectRowOf(organizer.MainList(), 0);
    organizer.Command(IDM_REMOVE);
    std::wstring said = organizer.AnswerMessageBox(IDOK);
    EXPECT_EQ(said, L"Remove entry 1 (\u201cA\u201d) was not done. Repair the list first: entry 2 is missing, so the entries "
                    L"after it cannot be read (and 1 more). Nothing was changed. The Repair button above the list, "
                    L"or List > Repair, mends it.");
    EXPECT_EQ(Everything(), before);
}

// After repair a REG_DWORD Name is left: repair says which entry stays and what to do, another
// entry is deleted with the REG_DWORD carried to its new number as stored, and the unsound entry
// itself is deleted too.
TEST_F(OrganizerCheck, AnEntryRepairCannotMendKeepsNoOtherEntryFromBeingEdited)
{
    SetName("1", "A");
    RawSetValue(Key("2"), "Name", REG_DWORD, std::string("\x05\0\0\0", 4));
    RawSetValue(Key("2"), "URL", REG_SZ, std::string("https://b.example/\0", 19));
    SetName("3", "C");
    SetName("4", "D");
    Organizer organizer;
    HWND view = organizer.MainList();
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(organizer.Control(IDC_REPAIR)); }));
    Click(organizer.Control(IDC_REPAIR));
    organizer.AnswerMessageBox(IDOK);
    std::wstring said = organizer.AnswerMessageBox(IDOK, 60000);
    EXPECT_EQ(said, L"Nothing was changed: the entries of the main list are numbered 1, 2, 3... already, and repair "
                    L"leaves the rest as it is.\n\nEntry 2 stays as it is, since repair copies what it holds as it is "
                    L"and cannot make it text: give it a text with Edit, or remove it. The other entries can be "
                    L"edited as they are.");

    SelectRowOf(view, 0);
    organizer.Command(IDM_REMOVE);
    EXPECT_TRUE(ShowsNames(view, {L"(not text: the number 5)", L"C", L"D"}));
    EXPECT_EQ(RawGetValue(Key("1"), "Name"), (RawValue{REG_DWORD, std::string("\x05\0\0\0", 4)})) << "as stored";
    EXPECT_EQ(RawGetValue(Key("1"), "URL"), SzValue("https://b.example/"));
    EXPECT_TRUE(IsWindowVisible(organizer.Control(IDC_FINDINGS))) << "still said";

    SelectRowOf(view, 0);
    organizer.Command(IDM_REMOVE);
    EXPECT_TRUE(ShowsNames(view, {L"C", L"D"}));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(organizer.Control(IDC_FINDINGS)); })) << "the list is clean";
}

// An entry whose Name is not text is named in the sentences about an edit of it by the words
// its row shows, not by the characters the library reads for it: a refusal, the status after
// its Undo; and it is renamed in place as another entry is.
TEST_F(OrganizerCheck, AnEntryWhoseNameIsNotTextIsNamedAsItsRowShowsIt)
{
    SetName("1", "A");
    RawSetValue(Key("2"), "Name", REG_DWORD, std::string("\x05\0\0\0", 4));
    SetName("3", "C");
    Organizer organizer;
    HWND view = organizer.MainList();
    HWND status = organizer.Control(IDC_STATUS);
    const Names shown = {L"A", L"(not text: the number 5)", L"C"};
    ASSERT_TRUE(ShowsNames(view, shown));

    ASSERT_EQ(LockFavoData(), 1);
    SelectRowOf(view, 1);
    organizer.Command(IDM_REMOVE);
    std::wstring said = organizer.AnswerMessageBox(IDNO);
    EXPECT_NE(said.find(L"so remove entry 2 ((not text: the number 5)) was not done"), std::wstring::npos)
        << Format({{said}});
    ASSERT_NE(UnLockFavoData(), 0);

    organizer.Command(IDM_REMOVE);
    ASSERT_TRUE(ShowsNames(view, {L"A", L"C"}));
    organizer.Command(IDM_UNDO);
    ASSERT_TRUE(ShowsNames(view, shown));
    std::wstring note;
    EXPECT_TRUE(WaitUntil([&] {
        return (note = StatusPart(status, 1)).find(L"Undone: remove of (not text: the number 5). ") == 0;
    })) << Format({{note}});

    SelectRowOf(view, 1);
    organizer.Command(IDM_RENAME);
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = reinterpret_cast<HWND>(SendMessageW(view, LVM_GETEDITCONTROL, 0, 0))); }));
    SetTextOf(box, L"B");
    PostMessageW(box, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(ShowsNames(view, {L"A", L"B", L"C"}));
    EXPECT_EQ(RawGetValue(Key("2"), "Name"), SzValue("B"));
}
}  // namespace
