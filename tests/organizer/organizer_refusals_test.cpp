// An edit refused because the list is no longer as the window showed it names the right
// reason: another program's change of that very entry (and the Edit dialog keeps what was
// typed), or an edit of the window's own that waited for the lock before it.
#include "organizer_fixture.h"

namespace {
class OrganizerRefusals : public OrganizerFixture {
protected:
    // The edit box of the name being renamed in place.
    HWND RenameBox()
    {
        HWND box = nullptr;
        WaitUntil([&] { return (box = reinterpret_cast<HWND>(SendMessageW(view(), LVM_GETEDITCONTROL, 0, 0))); });
        return box;
    }
};

TEST_F(OrganizerRefusals, AnEditWhoseEntryAnotherProgramTaggedMeanwhileOpensAgainWithWhatWasTyped)
{
    Start({{L"Alpha"}, {L"Bravo", nullptr, nullptr, L"http://b"}, {L"Charlie"}});
    SelectRowOf(view(), 1);
    organizer().Command(IDM_EDIT);
    HWND dialog = organizer().WaitForDialog(L"Edit entry 2");
    ASSERT_TRUE(dialog);
    SetTextOf(GetDlgItem(dialog, IDC_URL), L"http://typed");
    ASSERT_EQ(RunFavo(L"set main 2 --tag x").code, 0u);
    Click(GetDlgItem(dialog, IDOK));
    EXPECT_TRUE(Says(L"Another program changed entry 2 (\x201c" L"Bravo\x201d) while you edited it: its TAG is now "
                     L"\x201cx\x201d. Nothing was saved yet."));
    HWND again = organizer().WaitForDialog(L"Edit entry 2");
    ASSERT_TRUE(again) << "the dialog opens again";
    EXPECT_EQ(TextOf(GetDlgItem(again, IDC_URL)), L"http://typed") << "what was typed is kept";
    EXPECT_EQ(TextOf(GetDlgItem(again, IDC_TAG)), L"x") << "over the entry as it is now";
    EXPECT_TRUE(IsChecked(GetDlgItem(again, IDC_HAS_TAG)));
    Click(GetDlgItem(again, IDOK));
    EXPECT_TRUE(WaitUntil([] { return LibraryRows(1).size() == 3 && LibraryRows(1)[1] ==
                                          std::vector<std::wstring>{L"Bravo", kNone, kNone, L"http://typed", L"x"}; }))
        << Format(LibraryRows(1));
    EXPECT_TRUE(ShowsNames(view(), {L"Alpha", L"Bravo", L"Charlie"}));
}

// The rename waits for the lock while a program that ignores it tags the entry: the window's
// own refresh cannot come between, so that the entry the rename was given is the one shown.
TEST_F(OrganizerRefusals, ARenameWhoseEntryAnotherProgramTaggedMeanwhileSaysWhatChanged)
{
    Start({{L"Alpha"}, {L"Bravo"}});
    HWND status = organizer().Control(IDC_STATUS);
    ASSERT_EQ(LockFavoData(), 1);
    ASSERT_TRUE(organizer().Activate());
    ASSERT_TRUE(WaitUntil([&] { return StatusPart(status, 1) == L"Lock: held by another program"; }));
    SelectRowOf(view(), 1);
    organizer().Command(IDM_RENAME);
    HWND box = RenameBox();
    ASSERT_TRUE(box);
    SetTextOf(box, L"Bravo2");
    PostMessageW(box, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_NE(organizer().AnswerMessageBox(IDYES).find(L"Another program holds the write lock"), std::wstring::npos);
    ASSERT_TRUE(WaitUntil([&] { return StatusPart(status, 1).find(L"Waiting for the lock to rename") == 0; }));
    RawSetValue(std::string(kMainListPath) + "\\2", "TAG", REG_SZ, std::string("x", 2));
    ASSERT_NE(UnLockFavoData(), 0);
    EXPECT_TRUE(Says(L"Rename entry 2 (\u201cBravo\u201d) was not done: another program changed that entry meanwhile (its "
                     L"TAG is now \x201cx\x201d). Nothing was changed"));
    EXPECT_TRUE(LibraryHolds(1, {L"Alpha", L"Bravo"}));
}

TEST_F(OrganizerRefusals, AWaitingRenameOfWhatTheWindowsOwnWaitingRemovalTookNamesThatRemoval)
{
    Start({{L"Alpha"}, {L"Bravo"}, {L"Charlie"}});
    HWND status = organizer().Control(IDC_STATUS);
    ASSERT_EQ(LockFavoData(), 1);
    ASSERT_TRUE(organizer().Activate());
    ASSERT_TRUE(WaitUntil([&] { return StatusPart(status, 1) == L"Lock: held by another program"; }));
    SelectRowOf(view(), 1);
    organizer().Command(IDM_REMOVE);
    EXPECT_NE(organizer().AnswerMessageBox(IDYES).find(L"Another program holds the write lock"), std::wstring::npos);
    organizer().Command(IDM_RENAME);
    HWND box = RenameBox();
    ASSERT_TRUE(box);
    SetTextOf(box, L"Bravo2");
    PostMessageW(box, WM_KEYDOWN, VK_RETURN, 0);
    std::wstring asked = organizer().AnswerMessageBox(IDYES);
    EXPECT_NE(asked.find(L"Other edits wait for the write lock"), std::wstring::npos) << Format({{asked}});
    ASSERT_TRUE(WaitUntil([&] { return StatusPart(status, 1).find(L"Waiting for the lock to do 2 edits") == 0; }));
    ASSERT_NE(UnLockFavoData(), 0);
    EXPECT_TRUE(Says(L"Rename entry 2 (\u201cBravo\u201d) was not done: your own edit before it, remove entry 2 "
                     L"(\u201cBravo\u201d), which waited for the lock too, removed or changed that entry first."));
    EXPECT_TRUE(LibraryHolds(1, {L"Alpha", L"Charlie"}));
}
// A list key that this account may read but not change: the window's Delete says that access is
// denied and who can mend the rights (not a favo command), and changes nothing.
TEST_F(OrganizerRefusals, ADeleteInAListThisAccountMayNotChangeSaysWhoCanMendTheRights)
{
    Start({{L"Alpha"}, {L"Bravo"}, {L"Charlie"}});
    struct ReadOnly {
        bool set = SetMainListSecurity("D:P(A;;KRWD;;;WD)");
        ~ReadOnly() { SetMainListSecurity("D:(A;;KA;;;WD)"); }
    } readOnly;
    ASSERT_TRUE(readOnly.set);
    SelectRowOf(view(), 1);
    organizer().Command(IDM_REMOVE);
    HWND box = organizer().WaitForDialog(L"Favorites Organizer");
    ASSERT_TRUE(box) << "no message box";
    std::wstring said = organizer().DialogTexts(box);
    Click(GetDlgItem(box, IDOK));
    EXPECT_NE(said.find(L"Access to the key of the main list is denied"), std::wstring::npos) << Utf8(said);
    EXPECT_NE(said.find(L"Repair cannot mend access rights: give your account full control of the key again"),
              std::wstring::npos) << Utf8(said);
    EXPECT_EQ(said.find(L"favo repair"), std::wstring::npos) << Utf8(said);
    EXPECT_TRUE(LibraryHolds(1, {L"Alpha", L"Bravo", L"Charlie"}));
}
}  // namespace
