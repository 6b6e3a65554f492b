// The organizer driven through its window messages: what it shows, each edit checked both in
// the window and through the library, another program's changes and its hold of the lock.
#include <gtest/gtest.h>

#include <windows.h>
#include <cstdlib>
#include <commctrl.h>

#include <initializer_list>

#include "organizer_fixture.h"

namespace {
using Rows = std::vector<std::vector<std::wstring>>;

// Most tests here follow one path: the lists are seeded with AddDirect, an Organizer is started,
// window commands drive it, and the outcome is read from the ListView and again through the
// library. The organizer works on its own while the test runs, so results are mostly polled with
// WaitUntil or Shows instead of being read once. Texts have two empty forms that must not be mixed
// up: no text at all (nullptr when seeding, kNoText in the window, kNone from the library) and an
// empty string.
class OrganizerTest : public OrganizerFixture {
protected:
    // Waits until the view shows `rows` (# and the five texts).
    static ::testing::AssertionResult Shows(HWND view, const Rows& rows, DWORD ms = kShortWaitMs)
    {
        // Declared outside the lambda so that the rows of the last poll are still there for the
        // failure message.
        Rows shown;
        // The lambda stores what it read and compares it in one step. The wait ends at the first
        // poll where the whole view equals `rows`, so a view caught halfway through a refill just
        // leads to another poll.
        if (WaitUntil([&] { return (shown = ShownRows(view)) == rows; }, ms)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the window shows " << Format(shown);
    }
};

TEST_F(OrganizerTest, ShowsEachListNoTextApartFromAnEmptyTextAndTheCountAndLock)
{
    AddDirect(1, {{L"Alpha", L"cabi", nullptr, L"", L"tag"}, {L"Βήτα Ñ", nullptr, L"C:\\b", nullptr, nullptr}});
    AddDirect(2, {{L"Other", nullptr, nullptr, L"http://o", L""}});
    Organizer organizer;
    ASSERT_TRUE(organizer.window());
    EXPECT_TRUE(Shows(organizer.MainList(), {{L"1", L"Alpha", L"cabi", kNoText, L"", L"tag"},
                                             {L"2", L"??ta Ñ", kNoText, L"C:\\b", kNoText, kNoText}}))
        << "code page 1252 keeps no Greek capitals, and no text apart from the empty URL";
    // The other list's view is filled while it is still hidden, so its rows can be compared before
    // the command that shows it.
    EXPECT_TRUE(Shows(organizer.OtherList(), {{L"1", L"Other", kNoText, kNoText, L"http://o", L""}}));
    HWND status = organizer.Control(IDC_STATUS);
    EXPECT_EQ(StatusPart(status, 0), L"2 entries");
    EXPECT_EQ(StatusPart(status, 1), L"Lock: free");
    EXPECT_FALSE(IsWindowVisible(organizer.OtherList()));
    organizer.Command(IDM_SHOW_OTHER);
    // Both conditions sit in one wait because the view and the count change while the command is
    // handled. The count follows the list on show: two entries for the main list, then one, with
    // the singular word.
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(organizer.OtherList()) && StatusPart(status, 0) == L"1 entry"; }));
    EXPECT_FALSE(IsWindowVisible(organizer.MainList()));
    EXPECT_FALSE(IsWindowVisible(organizer.Control(IDC_FINDINGS))) << "a clean list shows no bar";
}

// Rows as the library reads them back: Name, CabiPath, Path, URL, TAG.
Rows Library(LONG list)
{
    // Here kNone marks a text the entry does not have, and L"" one that is there but empty. An
    // expected row that swaps the two does not match.
    return LibraryRows(list);
}

// The library's rows of entries that have only a Name. A wait for an edit compares the whole
// list, never one row of it: the organizer's rewrite empties the list and fills it again, so
// meanwhile it holds fewer entries, or the first few of the new order.
Rows Named(std::initializer_list<const wchar_t*> names)
{
    // Named({L"B", L"A"}) gives two rows in that order, each with its Name followed by four kNone.
    Rows rows;
    for (const wchar_t* name : names) rows.push_back({name, kNone, kNone, kNone, kNone});
    return rows;
}

TEST_F(OrganizerTest, AddsThroughItsDialogNamingWhatTheCodePageChanges)
{
    AddDirect(1, {{L"First"}});
    Organizer organizer;
    organizer.Command(IDM_ADD);
    // The dialog is found by its title and waited for, since it opens while the command is being
    // handled.
    HWND dialog = organizer.WaitForDialog(L"Add a favorite");
    ASSERT_TRUE(dialog);
    // With no Name typed there is nothing to warn about. This makes sure the text checked two
    // lines further on comes from the typing.
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_CODEPAGE_WARNING)), L"");
    SetTextOf(GetDlgItem(dialog, IDC_NAME), L"Ωmega");
    // The warning names the character, its code point and its replacement before anything is
    // written. The stored Name checked further down, "Omega", must agree with what is promised
    // here.
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_CODEPAGE_WARNING)), L"Code page 1252 will store Ω (U+03A9) as O.");
    // The URL's box is not clicked in this test: setting the text has to tick it. The TAG box gets
    // the opposite treatment, a click and no typing.
    SetTextOf(GetDlgItem(dialog, IDC_URL), L"http://w");
    EXPECT_TRUE(IsChecked(GetDlgItem(dialog, IDC_HAS_URL))) << "typing into a field gives it a text";
    EXPECT_FALSE(IsChecked(GetDlgItem(dialog, IDC_HAS_TAG)));
    Click(GetDlgItem(dialog, IDC_HAS_TAG));  // an empty TAG, which is a text
    // The tick has to be there before OK is clicked, otherwise the entry would be written with no
    // TAG instead of an empty one, and both comparisons below would fail.
    EXPECT_TRUE(WaitUntil([&] { return IsChecked(GetDlgItem(dialog, IDC_HAS_TAG)); }));
    Click(GetDlgItem(dialog, IDOK));
    EXPECT_TRUE(Shows(organizer.MainList(), {{L"1", L"First", kNoText, kNoText, kNoText, kNoText},
                                             {L"2", L"Omega", kNoText, kNoText, L"http://w", L""}}));
    // The library must tell the same story as the view: CabiPath and Path were left alone and read
    // as kNone, while TAG was ticked but left blank and reads as an empty text.
    EXPECT_EQ(Library(1), (Rows{{L"First", kNone, kNone, kNone, kNone}, {L"Omega", kNone, kNone, L"http://w", L""}}));
    // Rows count from 0 and entries from 1, so row 1 is entry 2, the one just added.
    EXPECT_EQ(SelectedRowOf(organizer.MainList()), 1) << "the new entry is selected";
}

TEST_F(OrganizerTest, CancellingTheDialogChangesNothing)
{
    AddDirect(1, {{L"First"}});
    // A snapshot taken before the organizer starts. Comparing it at the end also catches a write
    // that leaves the visible rows the same.
    std::string before = Everything();
    Organizer organizer;
    organizer.Command(IDM_ADD);
    HWND dialog = organizer.WaitForDialog(L"Add a favorite");
    ASSERT_TRUE(dialog);
    SetTextOf(GetDlgItem(dialog, IDC_NAME), L"Never");
    Click(GetDlgItem(dialog, IDCANCEL));
    // The dialog being gone does not mean that the command is finished: its handler still runs on
    // after the dialog returns. Settle, on the next line, waits for that, so that a late write
    // could not slip in after the comparison.
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    EXPECT_TRUE(organizer.Settle()) << "the Add command's handler ended";
    EXPECT_EQ(Everything(), before);
    EXPECT_EQ(RowCount(organizer.MainList()), 1);
}

TEST_F(OrganizerTest, EditsAnEntryTurningATextIntoNoText)
{
    // The second entry has both a CabiPath and a Path, so that one edit can take a text away and
    // replace another.
    AddDirect(1, {{L"One", L"cabi"}, {L"Two", L"c2", L"p2"}});
    Organizer organizer;
    // Row 1 is entry 2, which is why the dialog's title below says 2.
    SelectRowOf(organizer.MainList(), 1);
    organizer.Command(IDM_EDIT);
    HWND dialog = organizer.WaitForDialog(L"Edit entry 2");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_NAME)), L"Two");
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_PATH)), L"p2");
    // The boxes must open in the state of the entry: ticked for the CabiPath it has, clear for the
    // URL it does not have.
    EXPECT_TRUE(IsChecked(GetDlgItem(dialog, IDC_HAS_CABIPATH)));
    EXPECT_FALSE(IsChecked(GetDlgItem(dialog, IDC_HAS_URL)));
    // Clearing the box is what turns the CabiPath into no text. The old "c2" is not emptied by
    // hand, and it must not be written back.
    Click(GetDlgItem(dialog, IDC_HAS_CABIPATH));
    EXPECT_TRUE(WaitUntil([&] { return !IsChecked(GetDlgItem(dialog, IDC_HAS_CABIPATH)); }));
    SetTextOf(GetDlgItem(dialog, IDC_PATH), L"C:\\new");
    Click(GetDlgItem(dialog, IDOK));
    EXPECT_TRUE(Shows(organizer.MainList(), {{L"1", L"One", L"cabi", kNoText, kNoText, kNoText},
                                             {L"2", L"Two", kNoText, L"C:\\new", kNoText, kNoText}}));
    // The first entry keeps its CabiPath: an edit of one entry must leave its neighbour as it was.
    EXPECT_EQ(Library(1), (Rows{{L"One", L"cabi", kNone, kNone, kNone}, {L"Two", kNone, L"C:\\new", kNone, kNone}}));
}

TEST_F(OrganizerTest, RenamesInPlace)
{
    // The first entry has a Path as well, to show that renaming in place changes the Name and
    // keeps the other texts.
    AddDirect(1, {{L"One", nullptr, L"p"}, {L"Two"}});
    Organizer organizer;
    HWND view = organizer.MainList();
    SelectRowOf(view, 0);
    organizer.Command(IDM_RENAME);
    HWND edit = nullptr;
    // The ListView gives a null handle until editing in place has begun, so the handle is asked
    // for again until there is one. The tests below that rename do the same.
    ASSERT_TRUE(WaitUntil([&] { return (edit = reinterpret_cast<HWND>(SendMessageW(view, LVM_GETEDITCONTROL, 0, 0))); }));
    EXPECT_EQ(TextOf(edit), L"One");
    SetTextOf(edit, L"Uno Ñ");
    // Enter ends the editing and accepts the text. It is posted, so the test goes on at once and
    // the result is waited for in the next line.
    PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(Shows(view, {{L"1", L"Uno Ñ", kNoText, L"p", kNoText, kNoText}, {L"2", L"Two", kNoText, kNoText, kNoText, kNoText}}));
    EXPECT_EQ(Library(1), (Rows{{L"Uno Ñ", kNone, L"p", kNone, kNone}, {L"Two", kNone, kNone, kNone, kNone}}));
}

// One rule for an empty Name, in the dialog and in place: refused with a message, nothing
// written, and in the dialog nothing typed lost.
TEST_F(OrganizerTest, AnEmptyNameIsRefusedInTheDialogAndInPlace)
{
    AddDirect(1, {{L"One", nullptr, L"p"}});
    std::string before = Everything();
    Organizer organizer;
    HWND view = organizer.MainList();
    // A Name of blanks alone counts as empty, so both names go through the same two routes: the
    // dialog first, then renaming in place.
    for (const wchar_t* name : {L"", L"   "}) {
        SCOPED_TRACE(Utf8(std::wstring(L"Name \"") + name + L"\""));
        organizer.Command(IDM_ADD);
        HWND dialog = organizer.WaitForDialog(L"Add a favorite");
        ASSERT_TRUE(dialog);
        SetTextOf(GetDlgItem(dialog, IDC_NAME), name);
        // A second field is filled in so that there is something to lose if the refusal were to
        // reset or close the dialog.
        SetTextOf(GetDlgItem(dialog, IDC_URL), L"http://typed");
        Click(GetDlgItem(dialog, IDOK));
        // The message box has the program's name as its title and the entry dialog has another, so
        // the two can be told apart while both are open.
        HWND refusal = organizer.WaitForDialog(L"Favorites Organizer");
        ASSERT_TRUE(refusal) << "no message says why OK did nothing";
        EXPECT_NE(organizer.DialogTexts(refusal).find(L"The Name is empty"), std::wstring::npos)
            << Utf8(organizer.DialogTexts(refusal));
        // Posting the command answers the box as a press of OK would, without having to find its
        // button.
        PostMessageW(refusal, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(refusal); }));
        EXPECT_TRUE(IsWindowVisible(dialog)) << "the dialog stays open";
        EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_URL)), L"http://typed") << "what was typed is kept";
        Click(GetDlgItem(dialog, IDCANCEL));
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
        // Checked before the rename begins, so that a failure here points to the dialog and one at
        // the end of the loop to the editing in place.
        EXPECT_EQ(Everything(), before);

        SelectRowOf(view, 0);
        organizer.Command(IDM_RENAME);
        HWND edit = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (edit = reinterpret_cast<HWND>(SendMessageW(view, LVM_GETEDITCONTROL, 0, 0))); }));
        SetTextOf(edit, name);
        // Posted and not sent: a sent message would not return until the message box it brings up
        // had been closed, and the test itself has to close that box.
        PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
        refusal = organizer.WaitForDialog(L"Favorites Organizer");
        ASSERT_TRUE(refusal) << "no message says why the rename was not done";
        EXPECT_NE(organizer.DialogTexts(refusal).find(L"The Name is empty"), std::wstring::npos);
        PostMessageW(refusal, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(refusal); }));
        // The refused text must not stay in the view: the row shows the old Name again, although
        // the edit control held the new one.
        EXPECT_TRUE(Shows(view, {{L"1", L"One", kNoText, L"p", kNoText, kNoText}}));
        EXPECT_EQ(Everything(), before);
    }
}

// At 99 entries the list says it is full, and Add says why instead of opening a dialog whose
// entry could not be written.
TEST_F(OrganizerTest, AFullListSaysSoAndAddSaysWhy)
{
    // One entry short of the limit, so that the wording is seen on both sides of it: 98 is a plain
    // count, and one more makes the list full.
    std::vector<Texts> entries(98, Texts{L"e"});
    AddDirect(1, entries);
    Organizer organizer;
    HWND status = organizer.Control(IDC_STATUS);
    EXPECT_TRUE(WaitUntil([&] { return StatusPart(status, 0) == L"98 entries"; })) << Utf8(StatusPart(status, 0));
    // Added from outside with no command to the window, so the organizer has to notice the change
    // by itself before its count can reach 99.
    AddDirect(1, {{L"last"}});
    EXPECT_TRUE(WaitUntil([&] { return StatusPart(status, 0) == L"99 entries: full"; })) << Utf8(StatusPart(status, 0));
    organizer.Command(IDM_ADD);
    HWND refusal = organizer.WaitForDialog(L"Favorites Organizer");
    ASSERT_TRUE(refusal);
    EXPECT_NE(organizer.DialogTexts(refusal).find(L"holds 99 entries"), std::wstring::npos)
        << Utf8(organizer.DialogTexts(refusal));
    // A wait of 0 is enough: the refusal is already up, so an entry dialog opened in its place or
    // along with it would be there by now.
    EXPECT_FALSE(organizer.WaitForDialog(L"Add a favorite", 0));
    PostMessageW(refusal, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(refusal); }));
    // The other list has room.
    organizer.Command(IDM_SHOW_OTHER);
    // Add works on the list being shown, so the same command that was refused a moment ago opens
    // its dialog here.
    organizer.Command(IDM_ADD);
    HWND dialog = organizer.WaitForDialog(L"Add a favorite");
    EXPECT_TRUE(dialog);
    // The dialog is cancelled so that the organizer is not left with it open when the test ends.
    if (dialog) Click(GetDlgItem(dialog, IDCANCEL));
}

// Two entries alike, rows 1 and 3: the edit changes the row chosen, the third, and the first
// stays as it was.
TEST_F(OrganizerTest, EditsTheRowChosenWhenAnotherRowHasTheSameTexts)
{
    // Each result can be told from an edit of the wrong twin. Removing the first would leave B, A
    // and not A, B. Renaming the first would put Z at the top. Moving the first up would change
    // nothing and leave A, B, A where A, A, B is expected.
    const struct {
        const char* what;
        int command;
        Rows after;  // what the library reads back
    } cases[] = {
        {"remove", IDM_REMOVE, {{L"A", L"ca", kNone, kNone, kNone}, {L"B", kNone, kNone, kNone, kNone}}},
        {"rename", IDM_RENAME,
         {{L"A", L"ca", kNone, kNone, kNone}, {L"B", kNone, kNone, kNone, kNone}, {L"Z", L"ca", kNone, kNone, kNone}}},
        {"move up", IDM_MOVE_UP,
         {{L"A", L"ca", kNone, kNone, kNone}, {L"A", L"ca", kNone, kNone, kNone}, {L"B", kNone, kNone, kNone, kNone}}},
    };
    for (const auto& c : cases) {
        // AddDirect adds to what is there, so each case has to start from empty lists, and with an
        // organizer of its own.
        ResetFavoState();
        AddDirect(1, {{L"A", L"ca"}, {L"B"}, {L"A", L"ca"}});
        Organizer organizer;
        HWND view = organizer.MainList();
        // The three rows have to be in the view before the third can be selected. ASSERT ends the
        // test here, since an edit of some other row would say nothing.
        ASSERT_TRUE(Shows(view, {{L"1", L"A", L"ca", kNoText, kNoText, kNoText},
                                 {L"2", L"B", kNoText, kNoText, kNoText, kNoText},
                                 {L"3", L"A", L"ca", kNoText, kNoText, kNoText}})) << c.what;
        // Row 2 is entry 3, the second of the two alike.
        SelectRowOf(view, 2);
        organizer.Command(c.command);
        // Rename alone needs more than its command: a new Name typed into the row and accepted.
        if (c.command == IDM_RENAME) {
            HWND edit = nullptr;
            ASSERT_TRUE(WaitUntil([&] { return (edit = reinterpret_cast<HWND>(SendMessageW(view, LVM_GETEDITCONTROL, 0, 0))); }))
                << c.what;
            SetTextOf(edit, L"Z");
            PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
        }
        // Keeps the last rows read, so that a wait that runs out can print what the library held
        // instead of the expected rows.
        Rows read;
        EXPECT_TRUE(WaitUntil([&] { return (read = Library(1)) == c.after; })) << c.what << ": " << Format(read);
    }
}

// The organizer takes its holder note back before it gives the lock back: a program that
// takes the lock the moment the organizer's edit lets it go (and leaves no note of its own)
// never finds the organizer named as the holder. Edit after edit, to meet that moment.
TEST_F(OrganizerTest, WhoTakesTheLockRightAfterAnEditIsNeverTakenForTheOrganizer)
{
    AddDirect(1, {{L"A"}, {L"B"}});
    Organizer organizer;
    HWND view = organizer.MainList();
    // The note as any reader finds it: a named shared memory of the session.
    HANDLE note = nullptr;
    const char* noteText = nullptr;
    // Can be called again and again: it opens and maps just what is not yet there. The note may
    // not exist at the first call, so it is tried both while the organizer holds the lock and
    // after the test has taken it. Once mapped, the memory stays readable even if its maker closes
    // it, so a note left behind would be seen.
    auto openNote = [&] {
        if (!note) note = OpenFileMappingA(FILE_MAP_READ, FALSE, "Local\\favo_write_lock_holder");
        if (note && !noteText) noteText = static_cast<const char*>(MapViewOfFile(note, FILE_MAP_READ, 0, 0, 0));
    };
    // The lock counts as held while a mutex of this name exists. The handle is closed at once,
    // because an open one would keep the name alive and make the lock look held by this very
    // check.
    auto lockHeld = [] {
        HANDLE object = OpenMutexA(SYNCHRONIZE, FALSE, "Global\\ZOLB_QUENTIL_LOCK");
        if (object) CloseHandle(object);
        return object != nullptr;
    };
    // Counted because a round may miss the moment. Without a count, a run that missed it every
    // time would pass having tested nothing.
    int taken = 0;  // edits whose lock this test took as the organizer let it go
    for (int round = 0; round < 20 && !HasFailure(); ++round) {
        // Row 0 moves down each time, so the order flips: round 0 turns A, B into B, A, round 1
        // turns it back, and so on.
        const Rows after = round % 2 ? Named({L"A", L"B"}) : Named({L"B", L"A"});
        SelectRowOf(view, 0);
        organizer.Command(IDM_MOVE_DOWN);
        // Once the organizer holds the lock, try for it without a pause until it is free.
        const DWORD start = GetTickCount();
        bool seenHeld = false;
        // Ends in one of three ways: the lock is seen held, the edit is already complete and the
        // moment has passed, or the time is up. There is no pause in the loop because the
        // organizer may hold the lock only briefly.
        while (!(seenHeld = lockHeld()) && Library(1) != after && GetTickCount() - start < kShortWaitMs) {
        }
        if (seenHeld) {
            openNote();
            bool got = false;
            // Spins for the same reason, to be the next holder as soon as the lock is free. Both
            // loops measure from the same start, so together they get one kShortWaitMs and not one
            // each.
            while (!(got = LockFavoData() == 1) && GetTickCount() - start < kShortWaitMs) {
            }
            ASSERT_TRUE(got) << "round " << round << ": the organizer kept the lock for " << kShortWaitMs / 1000 << " s";
            openNote();
            // Copied while the test still holds the lock, since the question is what the note says
            // during that time. The length is capped at 512 in case no terminator is found, and a
            // note that could not be opened counts as empty.
            const std::string holder = noteText ? std::string(noteText, strnlen(noteText, 512)) : "";
            // Given back before the check below, so that a wrong note does not leave the lock
            // held.
            ASSERT_NE(UnLockFavoData(), 0);
            ++taken;
            EXPECT_EQ(holder.find("FavoOrganizer"), std::string::npos)
                << "round " << round << ": the lock was this test's, and the note said " << holder;
        }
        Rows read;
        // Waits for the new order and for the selection to have followed the moved entry to row 1,
        // so that the next round starts from a window at rest.
        ASSERT_TRUE(WaitUntil([&] { return (read = Library(1)) == after && SelectedRowOf(view) == 1; }))
            << "round " << round << ": " << Format(read);
    }
    EXPECT_GT(taken, 0) << "the organizer's lock was never seen held, so never taken as it let go";
    if (noteText) UnmapViewOfFile(noteText);
    if (note) CloseHandle(note);
}

TEST_F(OrganizerTest, RemovesAndUndoesFromTheBackup)
{
    // The entry to be removed has one of everything: no CabiPath, a Path, an empty URL and a TAG.
    // Undo has to bring back each of them, the empty text included.
    AddDirect(1, {{L"A", L"ca"}, {L"B", nullptr, L"pb", L"", L"tb"}, {L"C"}});
    std::string before = Everything();
    Organizer organizer;
    HWND view = organizer.MainList();
    SelectRowOf(view, 1);
    organizer.Command(IDM_REMOVE);
    EXPECT_TRUE(Shows(view, {{L"1", L"A", L"ca", kNoText, kNoText, kNoText}, {L"2", L"C", kNoText, kNoText, kNoText, kNoText}}));
    EXPECT_EQ(Library(1), (Rows{{L"A", L"ca", kNone, kNone, kNone}, {L"C", kNone, kNone, kNone, kNone}}));
    // Row 1 held B and now holds C: the index stays and the entry under it is the next one.
    EXPECT_EQ(SelectedRowOf(view), 1) << "the selection moves to the entry after the removed one";
    organizer.Command(IDM_UNDO);
    // Undo puts B back in its old place between the other two, not at the end of the list.
    EXPECT_TRUE(Shows(view, {{L"1", L"A", L"ca", kNoText, kNoText, kNoText},
                             {L"2", L"B", kNoText, L"pb", L"", L"tb"},
                             {L"3", L"C", kNoText, kNoText, kNoText, kNoText}}));
    EXPECT_EQ(Everything(), before) << "undo gives back the list exactly as it was";
}

// The win64 archive's window: the x64 build shows the lists the x86 library wrote, and its
// edits and undo reach them. Its ListView is read with the calls whose data has one layout
// in either architecture (counts, states and the status bar's texts).
TEST_F(OrganizerTest, TheX64BuildShowsRemovesAndUndoes)
{
    AddDirect(1, {{L"A", L"ca"}, {L"B", nullptr, L"pb"}, {L"C"}});
    std::string before = Everything();
    // The same window driven through the same helpers, started from the other architecture's
    // folder.
    Organizer organizer(OtherArchDir());
    ASSERT_TRUE(organizer.window()) << "no window of " << Utf8(OtherArchDir()) << "\\FavoOrganizer.exe";
    HWND view = organizer.MainList(), status = organizer.Control(IDC_STATUS);
    // Count and status text are waited for together, so the row selected next is one of a complete
    // list.
    EXPECT_TRUE(WaitUntil([&] { return RowCount(view) == 3 && StatusPart(status, 0) == L"3 entries"; }))
        << Utf8(StatusPart(status, 0));
    SelectRowOf(view, 1);
    organizer.Command(IDM_REMOVE);
    EXPECT_TRUE(WaitUntil([&] { return RowCount(view) == 2; }));
    // The library reads the list in this process, so this checks the other build's write from
    // outside it.
    EXPECT_EQ(Library(1), (Rows{{L"A", L"ca", kNone, kNone, kNone}, {L"C", kNone, kNone, kNone, kNone}}));
    organizer.Command(IDM_UNDO);
    EXPECT_TRUE(WaitUntil([&] { return RowCount(view) == 3; }));
    EXPECT_EQ(Everything(), before);
    EXPECT_EQ(organizer.Close(), 0u);
}

TEST_F(OrganizerTest, UndoesSeveralEditsInTurn)
{
    AddDirect(1, {{L"A"}, {L"B"}});
    std::string before = Everything();
    Organizer organizer;
    HWND view = organizer.MainList();
    SelectRowOf(view, 0);
    organizer.Command(IDM_MOVE_DOWN);
    // Each step is waited for before the next command, so that every undo has a finished edit to
    // take back.
    ASSERT_TRUE(WaitUntil([&] { return Library(1) == Rows{{L"B", kNone, kNone, kNone, kNone}, {L"A", kNone, kNone, kNone, kNone}}; }));
    // Nothing is selected again: the selection moved down with A, so Remove takes A, now the
    // second entry, and B is left.
    organizer.Command(IDM_REMOVE);
    ASSERT_TRUE(WaitUntil([&] { return Library(1).size() == 1; }));
    organizer.Command(IDM_UNDO);
    ASSERT_TRUE(WaitUntil([&] { return Library(1).size() == 2; }));
    // The undos run backwards: the first brings A back to give B, A, and the second reverses the
    // move to give A, B, the list as it was at the start.
    organizer.Command(IDM_UNDO);
    EXPECT_TRUE(WaitUntil([&] { return Everything() == before; }));
    EXPECT_TRUE(Shows(view, {{L"1", L"A", kNoText, kNoText, kNoText, kNoText}, {L"2", L"B", kNoText, kNoText, kNoText, kNoText}}));
}

TEST_F(OrganizerTest, MovesUpAndDownKeepingTheEntrySelected)
{
    AddDirect(1, {{L"A"}, {L"B"}, {L"C"}});
    Organizer organizer;
    HWND view = organizer.MainList();
    // The one selection of this test. The four moves that follow all act on A because the
    // selection goes along with it: A, B, C becomes B, A, C, then B, C, A, and two moves up
    // restore A, B, C.
    SelectRowOf(view, 0);
    organizer.Command(IDM_MOVE_DOWN);
    EXPECT_TRUE(Shows(view, {{L"1", L"B", kNoText, kNoText, kNoText, kNoText},
                             {L"2", L"A", kNoText, kNoText, kNoText, kNoText},
                             {L"3", L"C", kNoText, kNoText, kNoText, kNoText}}));
    EXPECT_EQ(SelectedRowOf(view), 1);
    organizer.Command(IDM_MOVE_DOWN);
    EXPECT_TRUE(WaitUntil([&] { return Library(1) == Named({L"B", L"C", L"A"}); })) << Format(Library(1));
    EXPECT_EQ(SelectedRowOf(view), 2);
    // Two moves sent with no wait between them: the second has to find A already at row 1 and
    // still selected, or it would not end at the top.
    organizer.Command(IDM_MOVE_UP);
    organizer.Command(IDM_MOVE_UP);
    EXPECT_TRUE(WaitUntil([&] { return Library(1) == Named({L"A", L"B", L"C"}); })) << Format(Library(1));
    EXPECT_EQ(SelectedRowOf(view), 0);
}

TEST_F(OrganizerTest, CopiesAnEntryToTheOtherList)
{
    // The copied entry has a missing Path and an empty TAG, to see that the copy keeps these two
    // apart in the other list.
    AddDirect(1, {{L"A"}, {L"B", L"cb", nullptr, L"u", L""}});
    AddDirect(2, {{L"X"}});
    Organizer organizer;
    SelectRowOf(organizer.MainList(), 1);
    organizer.Command(IDM_COPY_TO_OTHER);
    // The copy goes behind what the other list already holds. Its view is checked without being
    // shown.
    EXPECT_TRUE(Shows(organizer.OtherList(), {{L"1", L"X", kNoText, kNoText, kNoText, kNoText},
                                              {L"2", L"B", L"cb", kNoText, L"u", L""}}));
    EXPECT_EQ(Library(2), (Rows{{L"X", kNone, kNone, kNone, kNone}, {L"B", L"cb", kNone, L"u", L""}}));
    EXPECT_EQ(Library(1).size(), 2u) << "the main list keeps it";
}

TEST_F(OrganizerTest, ShowsAnotherProgramsChangeKeepingTheSelection)
{
    AddDirect(1, {{L"A"}, {L"B"}});
    Organizer organizer;
    HWND view = organizer.MainList();
    SelectRowOf(view, 1);
    // This write comes from the test's process while the organizer is running and is told nothing,
    // so it stands for a change by another program.
    AddDirect(1, {{L"Live"}});
    EXPECT_TRUE(Shows(view, {{L"1", L"A", kNoText, kNoText, kNoText, kNoText},
                             {L"2", L"B", kNoText, kNoText, kNoText, kNoText},
                             {L"3", L"Live", kNoText, kNoText, kNoText, kNoText}}));
    EXPECT_EQ(SelectedRowOf(view), 1);
    EXPECT_EQ(StatusPart(organizer.Control(IDC_STATUS), 0), L"3 entries");
    // The selected entry, moved up by another program's rewrite, stays selected.
    ASSERT_EQ(RunFavo(L"remove main 1").code, 0u);
    EXPECT_TRUE(Shows(view, {{L"1", L"B", kNoText, kNoText, kNoText, kNoText},
                             {L"2", L"Live", kNoText, kNoText, kNoText, kNoText}}));
    EXPECT_EQ(SelectedRowOf(view), 0);
}

TEST_F(OrganizerTest, RefusesAnEditWhileAnotherProgramHoldsTheLockThenWaitsForIt)
{
    AddDirect(1, {{L"A"}, {L"B"}});
    std::string before = Everything();
    Organizer organizer;
    HWND view = organizer.MainList();
    HWND status = organizer.Control(IDC_STATUS);
    // An edit of its own before: the window, running on, is not taken for the next holder.
    SelectRowOf(view, 0);
    organizer.Command(IDM_MOVE_DOWN);
    // The selection is part of the wait because the next command acts on it: it must be on A in
    // its new place before the move back.
    ASSERT_TRUE(WaitUntil([&] { return Library(1) == Named({L"B", L"A"}) && SelectedRowOf(view) == 1; }))
        << Format(Library(1));
    organizer.Command(IDM_MOVE_UP);
    ASSERT_TRUE(WaitUntil([&] { return Library(1) == Named({L"A", L"B"}) && SelectedRowOf(view) == 0; }))
        << Format(Library(1));
    // Taken again after the two moves, so that the comparison made while the lock is held is with
    // the state just before it was taken.
    before = Everything();
    // The test's process is now the other program: it keeps the lock until UnLockFavoData further
    // down.
    ASSERT_EQ(LockFavoData(), 1);
    // Coming back to the window is one of the times it looks at the lock, so it is activated to
    // bring the status text up to date.
    ASSERT_TRUE(organizer.Activate());
    std::wstring lockState;
    EXPECT_TRUE(WaitUntil([&] { return (lockState = StatusPart(status, 1)) == L"Lock: held by another program"; }))
        << Format({{lockState}});
    SelectRowOf(view, 0);
    organizer.Command(IDM_REMOVE);
    HWND box = organizer.WaitForDialog(L"Favorites Organizer");
    ASSERT_TRUE(box);
    // Read before the box is answered, as its texts go when it closes.
    std::wstring said = organizer.DialogTexts(box);
    EXPECT_NE(said.find(L"Another program holds the write lock"), std::wstring::npos) << Format({{said}});
    EXPECT_NE(said.find(L"nothing was changed"), std::wstring::npos) << Format({{said}});
    // Yes agrees to wait: the removal stays pending and is not given up.
    Click(GetDlgItem(box, IDYES));
    // Only the beginning is compared, so that the rest of the text is free to vary.
    EXPECT_TRUE(WaitUntil([&] { return StatusPart(status, 1).find(L"Waiting for the lock") == 0; }));
    // The window goes on answering while it waits.
    organizer.Command(IDM_SHOW_OTHER);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(organizer.OtherList()); }));
    organizer.Command(IDM_SHOW_MAIN);
    // Ticks of the timer that would do the waiting edit once the lock is free.
    for (int tick = 0; tick < 3; ++tick) EXPECT_TRUE(organizer.TickLockTimer()) << "tick " << tick;
    // After three ticks the pending removal must still not have been done, since the lock has been
    // held all along.
    EXPECT_EQ(Everything(), before);
    ASSERT_NE(UnLockFavoData(), 0);
    // No command is sent after the unlock: A disappears because the waiting edit goes through by
    // itself.
    EXPECT_TRUE(Shows(view, {{L"1", L"B", kNoText, kNoText, kNoText, kNoText}}));
    EXPECT_EQ(Library(1), (Rows{{L"B", kNone, kNone, kNone, kNone}}));
    EXPECT_TRUE(WaitUntil([&] { return StatusPart(status, 1) == L"Lock: free"; }));
}

// Among the thousands of named objects of a desktop's programs, the status bar tells the lock
// right each time the window looks; and while nothing happens it looks at nothing: a lock taken
// meanwhile shows only once the user comes back to the window.
TEST_F(OrganizerTest, LooksAtTheLockOnlyWhenSomethingHappensAndRightAmongManyNamedObjects)
{
    std::vector<HANDLE> others;
    for (int i = 0; i < 5000; ++i) {
        // Every second name begins with the lock's own name and goes on with a dot and a number,
        // so a search that compares just the beginning would take it for the lock.
        std::wstring name = (i % 2 ? L"Global\\other-program-" : L"Global\\ZOLB_QUENTIL_LOCK.") + std::to_wstring(i);
        others.push_back(CreateEventW(nullptr, TRUE, FALSE, name.c_str()));
        ASSERT_TRUE(others.back()) << i << ": " << GetLastError();
    }
    // Names of kernel objects are compared with case, so this mutex in small letters is a
    // different object and must not count as the lock.
    HANDLE otherCase = CreateMutexW(nullptr, FALSE, L"Global\\zolb_quentil_lock");
    Organizer organizer;
    HWND status = organizer.Control(IDC_STATUS);
    EXPECT_TRUE(WaitUntil([&] { return StatusPart(status, 1) == L"Lock: free"; })) << Utf8(StatusPart(status, 1));
    ASSERT_EQ(LockFavoData(), 1);
    // The old window looked once a second: three seconds give it every chance to.
    EXPECT_FALSE(WaitUntil([&] { return StatusPart(status, 1) != L"Lock: free"; }, 3000))
        << "an idle window looked at the lock: " << Utf8(StatusPart(status, 1));
    ASSERT_TRUE(organizer.Activate());
    // Read once, without polling: the text has to be right by the time Activate returns.
    EXPECT_EQ(StatusPart(status, 1), L"Lock: held by another program");
    ASSERT_NE(UnLockFavoData(), 0);
    ASSERT_TRUE(organizer.Activate());
    EXPECT_EQ(StatusPart(status, 1), L"Lock: free");
    // The named objects exist as long as a handle to them is open, so they are kept to the end and
    // every look at the lock above happens among them.
    CloseHandle(otherCase);
    for (HANDLE other : others) CloseHandle(other);
}

TEST_F(OrganizerTest, SaysWhichFavoHoldsTheLock)
{
    Organizer organizer;
    RunningFavo holder(L"lock --hold");
    // The tool says this once it has the lock. Activating the window sooner could show the lock as
    // free.
    ASSERT_TRUE(holder.WaitForErr("holding the write lock"));
    ASSERT_TRUE(organizer.Activate());
    std::wstring status;
    // The process number differs from run to run, so the text is checked in two pieces, before the
    // number and after it.
    EXPECT_TRUE(WaitUntil([&] { return (status = StatusPart(organizer.Control(IDC_STATUS), 1)).find(L"Lock: held by favo (process ") == 0; }))
        << Format({{status}});
    EXPECT_NE(status.find(L"): lock --hold"), std::wstring::npos) << Format({{status}});
    holder.Finish();
}

TEST_F(OrganizerTest, RemembersItsPlaceUnderItsOwnKey)
{
    // Declared outside the block because it has to outlive the first organizer, which is gone when
    // the second one is started.
    RECT placed = {};
    {
        Organizer organizer;
        ASSERT_TRUE(organizer.window());
        SetWindowPos(organizer.window(), nullptr, 120, 90, 700, 420, SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_TRUE(WaitUntil([&] {
            GetWindowRect(organizer.window(), &placed);
            // Left 120 plus a width of 700 puts the right edge at 820, so this waits until both
            // the position and the size have taken effect.
            return placed.left == 120 && placed.right == 820;
        }));
        // The window is closed before the registry is read and before the next one opens, so that
        // the saved placement is there for both.
        EXPECT_EQ(organizer.Close(), 0u);
    }
    EXPECT_EQ(RawValueNames("Software\\Halvoreth\\FavoOrganizer"), std::vector<std::string>{"Window placement"});
    EXPECT_FALSE(RawKeyExists("Software\\Halvoreth\\FavoritesData")) << "nothing of it goes below the lists' key";
    Organizer again;
    RECT shown = {};
    GetWindowRect(again.window(), &shown);
    EXPECT_TRUE(EqualRect(&shown, &placed)) << shown.left << "," << shown.top << " " << shown.right << "," << shown.bottom;
}

// A placement saved on other monitors than today's: the window opens whole on the work area,
// shrunk to it when larger, its status bar on the screen too.
TEST_F(OrganizerTest, ASavedPlacementIsFittedOntoTodaysWorkArea)
{
    MONITORINFO monitor = {};
    // GetMonitorInfoW fails unless the size of the structure is set first.
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor));
    const RECT work = monitor.rcWork;
    // WINDOWPLACEMENT keeps workspace coordinates, which start at the work area's corner.
    const LONG dx = work.left - monitor.rcMonitor.left, dy = work.top - monitor.rcMonitor.top;
    const LONG w = work.right - work.left, h = work.bottom - work.top;
    // A window that fits keeps its size and is moved only as far as needed. One 700 wide that
    // starts 300 before the right edge moves left until its right edge meets it. One above the top
    // comes down and keeps its columns. One larger than the work area in both directions takes the
    // whole of it.
    struct Case {
        const char* what;
        RECT saved;     // screen coordinates
        RECT expected;  // screen coordinates
    } cases[] = {
        {"fits: kept as it was", {work.left + 120, work.top + 90, work.left + 820, work.top + 510},
         {work.left + 120, work.top + 90, work.left + 820, work.top + 510}},
        {"saved on a larger screen", {work.left + 200, work.top + 150, work.left + 200 + w + 300, work.top + 150 + h + 200},
         work},
        {"off the right and bottom edges", {work.right - 300, work.bottom - 200, work.right + 400, work.bottom + 300},
         {work.right - 700, work.bottom - 500, work.right, work.bottom}},
        {"on a monitor on the left that has gone", {work.left - 3000, work.top + 100, work.left - 2300, work.top + 520},
         {work.left, work.top + 100, work.left + 700, work.top + 520}},
        {"above the top", {work.left + 100, work.top - 400, work.left + 800, work.top},
         {work.left + 100, work.top, work.left + 800, work.top + 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WINDOWPLACEMENT placement = {};
        placement.length = sizeof placement;
        placement.showCmd = SW_SHOWNORMAL;
        placement.ptMinPosition = placement.ptMaxPosition = POINT{-1, -1};
        placement.rcNormalPosition = c.saved;
        // From screen to workspace coordinates, the reverse of what is done when the window is
        // shown, so that `saved` and `expected` can both be written in screen coordinates.
        OffsetRect(&placement.rcNormalPosition, -dx, -dy);
        // The structure's bytes are stored as they are, and before the organizer starts, as it
        // reads its placement when it opens. Each case overwrites the value of the one before.
        RawSetValue("Software\\Halvoreth\\FavoOrganizer", "Window placement", REG_BINARY,
                    std::string(reinterpret_cast<const char*>(&placement), sizeof placement));
        Organizer organizer;
        ASSERT_TRUE(organizer.window());
        RECT shown = {}, status = {};
        GetWindowRect(organizer.window(), &shown);
        EXPECT_TRUE(EqualRect(&shown, &c.expected))
            << shown.left << "," << shown.top << " " << shown.right << "," << shown.bottom << " on a work area of "
            << work.left << "," << work.top << " " << work.right << "," << work.bottom;
        GetWindowRect(organizer.Control(IDC_STATUS), &status);
        RECT onWork = {};
        // The part of the status bar that lies on the work area must be the whole bar.
        // IntersectRect gives FALSE when the two do not meet at all, so a bar entirely outside
        // fails as well.
        EXPECT_TRUE(IntersectRect(&onWork, &status, &work) && EqualRect(&onWork, &status)) << "the status bar is off the screen";
        EXPECT_EQ(organizer.Close(), 0u);
    }
}

// The entry dialog and a message box open in the middle of the window, wherever it is, not in
// the middle of the screen.
TEST_F(OrganizerTest, DialogsAndMessageBoxesOpenCentredOnTheWindow)
{
    // One entry is needed for the Edit command, whose dialog is titled with that entry's number.
    AddDirect(1, {{L"A"}});
    Organizer organizer;
    ASSERT_TRUE(organizer.window());
    SetWindowPos(organizer.window(), nullptr, 40, 60, 640, 420, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT window = {};
    ASSERT_TRUE(WaitUntil([&] {
        GetWindowRect(organizer.window(), &window);
        // Left 40 plus a width of 640 gives 680. The rectangle read here is the one the boxes are
        // measured against, so it must be the final one.
        return window.left == 40 && window.right == 680;
    }));
    struct Case {
        int command;
        const wchar_t* title;
    } cases[] = {{IDM_ADD, L"Add a favorite"}, {IDM_EDIT, L"Edit entry 1"}, {IDM_ABOUT, L"Favorites Organizer"}};
    SelectRowOf(organizer.MainList(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.title));
        organizer.Command(c.command);
        HWND dialog = organizer.WaitForDialog(c.title);
        ASSERT_TRUE(dialog);
        RECT box = {};
        // It is moved when it first becomes active, just after it shows.
        EXPECT_TRUE(WaitUntil([&] {
            GetWindowRect(dialog, &box);
            // Left plus right is twice the centre, so a difference of 2 lets the centres lie one
            // pixel apart. That leaves room for rounding when a width or height is odd, and
            // nothing has to be halved.
            return std::abs((box.left + box.right) - (window.left + window.right)) <= 2 &&
                   std::abs((box.top + box.bottom) - (window.top + window.bottom)) <= 2;
        })) << "the box lies at " << box.left << "," << box.top << " " << box.right << "," << box.bottom
            << ", the window at " << window.left << "," << window.top << " " << window.right << "," << window.bottom;
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        // The box must be gone before the next command, so that the three are opened one at a
        // time.
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    }
}

TEST_F(OrganizerTest, ExportsAndImportsJsonThroughTheFileDialogs)
{
    AddDirect(1, {{L"A", nullptr, L"p", L""}, {L"Ωmega"}});
    std::string before = Everything();
    Organizer organizer;
    std::wstring exported = TestFilePath(L"exported.json");
    DeleteFileW(exported.c_str());  // one already there would be asked about first
    organizer.Command(IDM_EXPORT);
    ASSERT_TRUE(ChooseFile(organizer, L"Save", exported));
    // The Save dialog makes an empty file of that name and deletes it again, to see that it
    // can: only a file that parses is the export.
    ASSERT_TRUE(WaitUntil([&] { return !json::parse(ReadTestFile(exported), nullptr, false).is_discarded(); }))
        << "no whole export in " << Utf8(exported);
    // The export has the texts as the list stores them: null for the missing CabiPath, "" for the
    // empty URL, and "Omega" for the Name typed with a Greek letter.
    EXPECT_EQ(json::parse(ReadTestFile(exported), nullptr, false),
              json::array({Entry(1, "A", nullptr, "p", ""), Entry(2, "Omega")}));
    EXPECT_EQ(Everything(), before);

    std::wstring imported = TestFilePath(L"imported.json");
    // Keys left out of an object become no text, while "tag": "" becomes an empty one. The view
    // below shows the difference in rows 3 and 4.
    WriteTestFile(imported, R"([{"name": "From file", "url": "http://f"}, {"name": "Two", "tag": ""}])");
    organizer.Command(IDM_IMPORT);
    ASSERT_TRUE(ChooseFile(organizer, L"Open", imported));
    EXPECT_TRUE(Shows(organizer.MainList(), {{L"1", L"A", kNoText, L"p", L"", kNoText},
                                             {L"2", L"Omega", kNoText, kNoText, kNoText, kNoText},
                                             {L"3", L"From file", kNoText, kNoText, L"http://f", kNoText},
                                             {L"4", L"Two", kNoText, kNoText, kNoText, L""}}));
    EXPECT_EQ(Library(1).size(), 4u);
    // A single undo takes back both imported entries: the import counts as one edit.
    organizer.Command(IDM_UNDO);
    EXPECT_TRUE(WaitUntil([&] { return Everything() == before; })) << "undo takes the import back";
    DeleteFileW(exported.c_str());
    DeleteFileW(imported.c_str());
}

TEST_F(OrganizerTest, ADamagedListShowsTheBarAndRepairMendsIt)
{
    // Entries 1 and 3: number 2 is missing, which the library cannot read past.
    RawSetValue(std::string(kMainListPath) + "\\1", "Name", REG_SZ, std::string("A") + '\0');
    // Written straight to the registry, since a gap in the numbers is wanted. The '\0' is added by
    // hand so that the stored text includes its terminator.
    RawSetValue(std::string(kMainListPath) + "\\3", "Name", REG_SZ, std::string("C") + '\0');
    Organizer organizer;
    HWND bar = organizer.Control(IDC_FINDINGS);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(bar); }));
    std::wstring found = TextOf(bar);
    EXPECT_EQ(found.find(L"2 problems in this list: entry 2 is missing"), 0u) << Format({{found}});
    EXPECT_TRUE(IsWindowVisible(organizer.Control(IDC_REPAIR)));
    // Reading stops at the gap, so A counts as an entry and C, which is there but lies behind it,
    // as one that cannot be read.
    EXPECT_EQ(StatusPart(organizer.Control(IDC_STATUS), 0), L"1 entry, 1 that cannot be read");

    Click(organizer.Control(IDC_REPAIR));
    HWND question = organizer.WaitForDialog(L"Favorites Organizer");
    ASSERT_TRUE(question);
    EXPECT_NE(organizer.DialogTexts(question).find(L"Repair the main list?"), std::wstring::npos);
    Click(GetDlgItem(question, IDOK));
    // The question and the report that follows have the same title. The question has to be gone
    // first, or the next wait could find it again.
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(question); }));
    HWND done = organizer.WaitForDialog(L"Favorites Organizer");
    ASSERT_TRUE(done);
    std::wstring said = organizer.DialogTexts(done);
    EXPECT_EQ(said.find(L"Repaired the main list: 2 entries, numbered 1 to 2."), 0u) << Format({{said}});
    EXPECT_NE(said.find(L"The list as it was is saved in favo-main-repair-backup-"), std::wstring::npos)
        << Format({{said}});
    // The first "favo" in the message must be the one in the backup's file name, so the two
    // positions are equal only if none comes earlier. The search minds case, so "Favorites" does
    // not count.
    EXPECT_EQ(said.find(L"favo"), said.find(L"favo-main-repair-backup-")) << "no favo command: " << Format({{said}});
    Click(GetDlgItem(done, IDOK));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(bar); }));
    // The repair closes the gap by renumbering: C, which was entry 3, becomes entry 2 and keeps
    // its Name.
    EXPECT_TRUE(Shows(organizer.MainList(), {{L"1", L"A", kNoText, kNoText, kNoText, kNoText},
                                             {L"2", L"C", kNoText, kNoText, kNoText, kNoText}}));
    EXPECT_EQ(Library(1), (Rows{{L"A", kNone, kNone, kNone, kNone}, {L"C", kNone, kNone, kNone, kNone}}));
}
}  // namespace
