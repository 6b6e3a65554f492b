// Undo, redo and the wait for the lock when other programs write the same list: another
// favo, a second organizer. Nothing another program wrote is ever reverted, every refusal
// says so, and no confirmed edit is lost. Each result is checked in the window and through
// the library.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>

#include "favo_runner.h"
#include "organizer_fixture.h"
#include "test_pause.h"

namespace {
// These tests make an edit in the window, let a second party write the same list (favo, another
// Organizer, or the test itself holding the lock), then send Undo or Redo and compare the outcome.
// Holds doubles as the barrier between steps: rows are picked by index, so a step may start only
// once the window shows what the step before it left. Where the lock is held, the status bar is
// that barrier instead, as the list does not change until the lock is free.
class OrganizerUndo : public OrganizerFixture {
protected:
    // Waits until both the window and the library hold `names`.
    static ::testing::AssertionResult Holds(HWND view, const Names& names)
    {
        Names shown, stored;
        // Both read each time, so that a failure says what each of them held last.
        if (WaitUntil([&] {
                shown = NamesShown(view);
                stored = LibraryNames(1);
                // Both must match in the same pass. List 1 is the one favo calls main, so list 2
                // is not looked at here.
                return shown == names && stored == names;
            }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the window shows " << Format({shown}) << ", the library reads "
                                             << Format({stored});
    }
    // The row counts from 0, while the window's sentences and favo count from 1: row 2 is "entry
    // 3". It does not wait for the removal, because under a held lock a message box comes first;
    // the caller waits with Holds or answers the box.
    static void Remove(const Organizer& organizer, int row)
    {
        SelectRowOf(organizer.MainList(), row);
        organizer.Command(IDM_REMOVE);
    }
};

TEST_F(OrganizerUndo, UndoAfterAnotherProgramsAddKeepsItAndRedoRemovesAgain)
{
    // Charlie stands last here, so after its removal the Echo that favo adds lands at index 2,
    // Charlie's old place. Undo has to put Charlie in front of Echo, neither overwriting it nor
    // appending after it.
    AddDirect(1, {{L"Alpha"}, {L"Bravo"}, {L"Charlie"}});
    Organizer organizer;
    HWND view = organizer.MainList();
    Remove(organizer, 2);
    ASSERT_TRUE(Holds(view, {L"Alpha", L"Bravo"}));
    ASSERT_EQ(RunFavo(L"add main --name Echo").code, 0u);
    // Undo must meet a list that already has Echo in it, in the window as well as in the library.
    ASSERT_TRUE(Holds(view, {L"Alpha", L"Bravo", L"Echo"}));
    organizer.Command(IDM_UNDO);
    EXPECT_TRUE(Holds(view, {L"Alpha", L"Bravo", L"Charlie", L"Echo"})) << "Charlie back at its place, Echo kept";
    std::wstring status;
    EXPECT_TRUE(WaitUntil([&] {
        // The assignment inside the condition keeps the last text read, so a failure prints what
        // the bar really said. The comparison is of the whole text, the lock's state at its end
        // included.
        return (status = StatusPart(organizer.Control(IDC_STATUS), 1)) ==
               L"Undone: remove of \u201cCharlie\u201d, keeping what another program did since (added \u201cEcho\u201d). Lock: free";
    })) << Format({{status}});
    organizer.Command(IDM_REDO);
    EXPECT_TRUE(Holds(view, {L"Alpha", L"Bravo", L"Echo"}));
    // A Redo is a step that can be undone like the edit itself, and Echo has to live through this
    // round too.
    organizer.Command(IDM_UNDO);
    EXPECT_TRUE(Holds(view, {L"Alpha", L"Bravo", L"Charlie", L"Echo"})) << "the redo is undone in turn";
}

// The move takes Charlie from entry 3 to 2, and favo then renames that same entry. Undo no longer
// finds the entry as its edit left it, so it has to refuse rather than move Chuck or bring the old
// name back.
TEST_F(OrganizerUndo, UndoOfAnEntryAnotherProgramChangedIsRefusedNamingTheChange)
{
    AddDirect(1, {{L"Alpha"}, {L"Bravo"}, {L"Charlie"}});
    Organizer organizer;
    HWND view = organizer.MainList();
    SelectRowOf(view, 2);
    organizer.Command(IDM_MOVE_UP);
    ASSERT_TRUE(Holds(view, {L"Alpha", L"Charlie", L"Bravo"}));
    // favo counts from 1, so 2 is Charlie at its new place, index 1; before the move it would have
    // been Bravo.
    ASSERT_EQ(RunFavo(L"set main 2 --name Chuck").code, 0u);
    ASSERT_TRUE(Holds(view, {L"Alpha", L"Chuck", L"Bravo"}));
    // Taken after favo's rename, so that the comparison below covers the refused Undo alone.
    std::string before = Everything();
    organizer.Command(IDM_UNDO);
    std::wstring said = organizer.AnswerMessageBox(IDOK);
    // A find that gives 0 means the message begins with this text; the sentence checked next may
    // stand anywhere in it.
    EXPECT_EQ(said.find(L"Undo move entry 3 (\u201cCharlie\u201d) to 2 was refused: the entry \u201cCharlie\u201d, which it moved, is "
                        L"no longer in the list as the edit left it: another program has renamed \u201cCharlie\u201d to "
                        L"\u201cChuck\u201d since"),
              0u) << Format({{said}});
    EXPECT_NE(said.find(L"Nothing was changed, and it is taken off the Undo list."), std::wstring::npos)
        << Format({{said}});
    EXPECT_EQ(Everything(), before);
    EXPECT_EQ(NamesShown(view), (Names{L"Alpha", L"Chuck", L"Bravo"}));
}

// The window's edit, then another program's change beside it, then Undo: the entry goes back
// between the very entries it had, found by who they are and not by their places or texts,
// and the status bar names the change it kept.
struct BesideCase {
    // Describes the case in the trace of a failure.
    const char* edit;
    std::function<void(const Organizer&)> make;
    // The list after the window's edit. It is waited for before favo runs, because the entry
    // numbers in favo's command count in this list.
    Names made;
    const wchar_t* favo;   // another program's change
    Names changed;         // the list after it
    Names undone;
    const wchar_t* kept;   // what the status bar says was kept
    int row;               // and the row, Name first, as the library reads it
    // Five texts: the Name first, the URL fourth and the tag fifth, with kNone where the entry has
    // no such text.
    std::vector<std::wstring> texts;
};

// An ASSERT in here ends only this function, not the test that called it, and the new name is not
// waited for. The caller therefore has to check the list afterwards.
void RenameRow(const Organizer& organizer, int row, const std::wstring& name)
{
    SelectRowOf(organizer.MainList(), row);
    organizer.Command(IDM_RENAME);
    HWND edit = nullptr;
    // The label's edit control exists only while the name is being edited, and the list view
    // answers null until then, so it is polled for.
    ASSERT_TRUE(WaitUntil([&] { return (edit = reinterpret_cast<HWND>(SendMessageW(organizer.MainList(), LVM_GETEDITCONTROL, 0, 0))); }));
    SetTextOf(edit, name);
    // Posted, so that the key goes through the window's message queue as a typed Return does, and
    // confirms the new name.
    PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
}

TEST_F(OrganizerUndo, UndoPutsAnEntryBackBetweenTheNeighboursItHadWhateverAnotherProgramChanged)
{
    // Every case starts from this list. The first and third also end with it, because there the
    // other program changes a tag or a URL and no name or place. In the second Charlie stays at
    // the end, where favo moved it, and Delta gets its name back at index 2 instead of its old 3.
    const Names list = {L"Alpha", L"Bravo", L"Charlie", L"Delta", L"Echo"};
    const BesideCase cases[] = {
        {"remove Charlie; another program tags Bravo", [](const Organizer& o) { Remove(o, 2); },
         {L"Alpha", L"Bravo", L"Delta", L"Echo"}, L"set main 2 --tag x", {L"Alpha", L"Bravo", L"Delta", L"Echo"},
         list, L"Undone: remove of \u201cCharlie\u201d, keeping what another program did since (changed \u201cBravo\u201d). ",
         1, {L"Bravo", kNone, kNone, kNone, L"x"}},
        {"rename Delta; another program moves Charlie to the end", [](const Organizer& o) { RenameRow(o, 3, L"Delta2"); },
         {L"Alpha", L"Bravo", L"Charlie", L"Delta2", L"Echo"}, L"move main 3 5", {L"Alpha", L"Bravo", L"Delta2", L"Echo", L"Charlie"},
         {L"Alpha", L"Bravo", L"Delta", L"Echo", L"Charlie"},
         L"Undone: rename of \u201cDelta\u201d, keeping what another program did since (moved \u201cCharlie\u201d). ", 2,
         {L"Delta", kNone, kNone, kNone, kNone}},
        {"move Echo up; another program changes Delta's URL",
         [](const Organizer& o) {
             // Echo goes from index 4 to 3 and pushes Delta to 4, which is why favo's "set main 5"
             // reaches Delta. Undo then has to find Echo's place behind a Delta whose URL is no
             // longer the one it had.
             SelectRowOf(o.MainList(), 4);
             o.Command(IDM_MOVE_UP);
         },
         {L"Alpha", L"Bravo", L"Charlie", L"Echo", L"Delta"}, L"set main 5 --url https://example.org/d",
         {L"Alpha", L"Bravo", L"Charlie", L"Echo", L"Delta"}, list,
         L"Undone: move of \u201cEcho\u201d, keeping what another program did since (changed \u201cDelta\u201d). ", 3,
         {L"Delta", kNone, kNone, L"https://example.org/d", kNone}},
    };
    for (const BesideCase& c : cases) {
        SCOPED_TRACE(c.edit);
        // Each case needs a list and an Undo history of its own; the Organizer of the case before
        // has gone out of scope by now.
        ResetFavoState();
        std::vector<Texts> entries;
        // The reference matters: c_str() points into the strings of list, which outlive entries,
        // while a copy would be gone after each turn.
        for (const std::wstring& name : list) entries.push_back({name.c_str()});
        AddDirect(1, entries);
        Organizer organizer;
        HWND view = organizer.MainList();
        ASSERT_TRUE(Holds(view, list));
        c.make(organizer);
        ASSERT_TRUE(Holds(view, c.made));
        ASSERT_EQ(RunFavo(c.favo).code, 0u);
        ASSERT_TRUE(Holds(view, c.changed));
        organizer.Command(IDM_UNDO);
        EXPECT_TRUE(Holds(view, c.undone));
        // The check before this one lets the test go on when it fails, so the list may be shorter
        // than expected; at() then throws instead of reading past its end.
        EXPECT_EQ(LibraryRows(1).at(static_cast<size_t>(c.row)), c.texts) << "the other program's change is kept";
        std::wstring status;
        EXPECT_TRUE(WaitUntil([&] {
            // The sentence in kept ends with a blank, so the lock's state follows it directly.
            return (status = StatusPart(organizer.Control(IDC_STATUS), 1)) == std::wstring(c.kept) + L"Lock: free";
        })) << Format({{status}});
    }
}

// The status bar's "Undone: ..." goes once another program has replaced the list it spoke of.
TEST_F(OrganizerUndo, TheUndoneSentenceGoesWhenAnotherProgramReplacesTheList)
{
    AddDirect(1, {{L"Alpha"}, {L"Bravo"}, {L"Charlie"}});
    Organizer organizer;
    HWND view = organizer.MainList();
    Remove(organizer, 2);
    ASSERT_TRUE(Holds(view, {L"Alpha", L"Bravo"}));
    organizer.Command(IDM_UNDO);
    ASSERT_TRUE(Holds(view, {L"Alpha", L"Bravo", L"Charlie"}));
    std::wstring status;
    ASSERT_TRUE(WaitUntil([&] {
        // The sentence has to be seen first, or its absence after the import would prove nothing.
        return (status = StatusPart(organizer.Control(IDC_STATUS), 1)) == L"Undone: remove of \u201cCharlie\u201d. Lock: free";
    })) << Format({{status}});
    std::wstring file = TestFilePath(L"replacing.json");
    WriteTestFile(file, R"([{"name": "Xray"}])");
    ASSERT_EQ(RunFavo(L"import main \"" + file + L"\" --replace").code, 0u);
    EXPECT_TRUE(Holds(view, {L"Xray"}));
    // The whole text is compared, so nothing may be left in front of the lock's state.
    EXPECT_TRUE(WaitUntil([&] { return (status = StatusPart(organizer.Control(IDC_STATUS), 1)) == L"Lock: free"; }))
        << Format({{status}});
    DeleteFileW(file.c_str());
}

// Undo and Redo select what they touched, whichever rows were selected before, with the
// focus on the first of them and that row scrolled into view: the entry put back, moved back
// or renamed back (all of them, when several), or the row now where the entries they took
// away were.
TEST_F(OrganizerUndo, UndoAndRedoSelectWhatTheyTouched)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < 40; ++i) names.push_back(L"Entry " + std::to_wstring(i));
    std::vector<Texts> entries;
    for (const std::wstring& name : names) entries.push_back({name.c_str()});
    // Start's own ASSERTs end only Start, so without this wrapper the test would go on with no
    // window to work on.
    ASSERT_NO_FATAL_FAILURE(Start(entries));
    // Called before an Undo to take the selection and the scrolling elsewhere, such as to row 0
    // before row 30 comes back, so that the check cannot pass on what was selected already. FALSE
    // asks for the whole row to be in view, not just a part of it.
    const auto select = [&](int row) {
        SelectRowOf(view(), row);
        SendMessageW(view(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
    };
    // Needs at least one row, the lowest first, since the focus is expected on rows.front(). The
    // values live outside the condition so that the failure can tell the last ones read.
    const auto selects = [&](const std::vector<int>& rows) -> ::testing::AssertionResult {
        std::vector<int> selected;
        int focused = -1, top = -1, page = 0;
        if (WaitUntil([&] {
                selected = SelectedRows(view());
                focused = static_cast<int>(SendMessageW(view(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
                top = static_cast<int>(SendMessageW(view(), LVM_GETTOPINDEX, 0, 0));
                page = static_cast<int>(SendMessageW(view(), LVM_GETCOUNTPERPAGE, 0, 0));
                // The page counts only rows that fit whole. With top 20 and page 12, rows 20 to 31
                // pass, and a row 32 cut off at the lower edge does not.
                return selected == rows && focused == rows.front() && top <= focused && focused < top + page;
            }))
            return ::testing::AssertionSuccess();
        ::testing::AssertionResult failure = ::testing::AssertionFailure() << "selected rows";
        for (int row : selected) failure << " " << row;
        return failure << ", the focus on " << focused << ", rows " << top << " to " << top + page - 1 << " shown";
    };
    const Names list(names.begin(), names.end());
    Names without = list;
    without.erase(without.begin() + 30);
    Remove(organizer(), 30);
    ASSERT_TRUE(Holds(view(), without));
    select(0);
    organizer().Command(IDM_UNDO);
    ASSERT_TRUE(Holds(view(), list));
    EXPECT_TRUE(selects({30})) << "the entry put back";
    organizer().Command(IDM_REDO);
    ASSERT_TRUE(Holds(view(), without));
    // With Entry 30 gone, row 30 is Entry 31: the selection stays at the place, not with an entry.
    EXPECT_TRUE(selects({30})) << "the row now where the entry taken away was";
    // Brings the list back to 40 entries, which the next part starts from.
    organizer().Command(IDM_UNDO);
    ASSERT_TRUE(Holds(view(), list));

    select(1);
    // The ctrl click adds row 3 to row 1 and leaves row 2 out, so the two entries go back to
    // places that do not touch.
    ClickAt(RowPoint(3), 1, "ctrl");
    ASSERT_TRUE(WaitUntil([&] { return SelectedRows(view()) == std::vector<int>{1, 3}; }));
    organizer().Command(IDM_REMOVE);
    // 40 less the two removed in one command. That one command is also one step, so a single Undo
    // below has to bring both back.
    ASSERT_TRUE(WaitUntil([&] { return LibraryNames(1).size() == 38; }));
    select(35);
    organizer().Command(IDM_UNDO);
    ASSERT_TRUE(Holds(view(), list));
    EXPECT_TRUE(selects({1, 3})) << "both entries put back";

    select(10);
    organizer().Command(IDM_MOVE_UP);
    // The move put Entry 10 at index 9; Undo returns it to 10, and the selection is expected there
    // and not at 9.
    ASSERT_TRUE(WaitUntil([&] { return LibraryNames(1)[9] == L"Entry 10"; }));
    select(39);
    organizer().Command(IDM_UNDO);
    ASSERT_TRUE(Holds(view(), list));
    EXPECT_TRUE(selects({10})) << "the entry moved back";

    RenameRow(organizer(), 5, L"Five");
    ASSERT_TRUE(WaitUntil([&] { return LibraryNames(1)[5] == L"Five"; }));
    select(0);
    organizer().Command(IDM_UNDO);
    ASSERT_TRUE(Holds(view(), list));
    EXPECT_TRUE(selects({5})) << "the entry renamed back";
}

// Each organizer keeps its own Undo list, and to each the other is just another program. Their
// edits alternate, so each Undo meets a list the other has changed since.
TEST_F(OrganizerUndo, TwoOrganizersOnOneListUndoOnlyTheirOwnEdits)
{
    AddDirect(1, {{L"Alpha"}, {L"Bravo"}, {L"Charlie"}});
    Organizer first;
    Organizer second;
    Remove(first, 0);
    ASSERT_TRUE(Holds(first.MainList(), {L"Bravo", L"Charlie"}));
    // The second window must show the removal before its row is picked: row 1 is Charlie only now,
    // and was Bravo before.
    ASSERT_TRUE(Holds(second.MainList(), {L"Bravo", L"Charlie"}));
    SelectRowOf(second.MainList(), 1);
    second.Command(IDM_RENAME);
    HWND edit = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (edit = reinterpret_cast<HWND>(SendMessageW(second.MainList(), LVM_GETEDITCONTROL, 0, 0))); }));
    SetTextOf(edit, L"Delta");
    PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_TRUE(Holds(first.MainList(), {L"Bravo", L"Delta"}));
    first.Command(IDM_UNDO);
    EXPECT_TRUE(Holds(first.MainList(), {L"Alpha", L"Bravo", L"Delta"})) << "the second one's rename stays";
    EXPECT_TRUE(Holds(second.MainList(), {L"Alpha", L"Bravo", L"Delta"}));
    // The latest change to the list is the first organizer's undo, but the second one's own last
    // step is its rename. So Delta becomes Charlie again and Alpha stays.
    second.Command(IDM_UNDO);
    EXPECT_TRUE(Holds(second.MainList(), {L"Alpha", L"Bravo", L"Charlie"})) << "the first one's undo stays";
    EXPECT_TRUE(Holds(first.MainList(), {L"Alpha", L"Bravo", L"Charlie"}));
}

TEST_F(OrganizerUndo, EditsConfirmedWhileTheLockIsHeldAreAllDoneInOrder)
{
    AddDirect(1, {{L"Alpha"}, {L"Bravo"}, {L"Charlie"}, {L"Delta"}});
    Organizer organizer;
    HWND view = organizer.MainList();
    HWND status = organizer.Control(IDC_STATUS);
    // The test takes the lock itself and so plays the other program. The status bar must say that
    // it is held before the first edit is made, so that the edit surely meets a lock the window
    // knows about.
    ASSERT_EQ(LockFavoData(), 1);
    ASSERT_TRUE(organizer.Activate());
    ASSERT_TRUE(WaitUntil([&] { return StatusPart(status, 1) == L"Lock: held by another program"; }));
    std::string before = Everything();
    Remove(organizer, 0);
    EXPECT_NE(organizer.AnswerMessageBox(IDYES).find(L"Another program holds the write lock"), std::wstring::npos);
    // Nothing has been removed yet, so row 2 is still Charlie. When its turn comes Alpha is gone
    // and index 2 holds Delta; the edit must still take Charlie, which the final Bravo, Delta
    // shows.
    Remove(organizer, 2);
    std::wstring second = organizer.AnswerMessageBox(IDYES);
    EXPECT_NE(second.find(L"Other edits wait for the write lock, so remove entry 3 (\u201cCharlie\u201d) was not done"),
              std::wstring::npos) << Format({{second}});
    std::wstring waiting;
    EXPECT_TRUE(WaitUntil([&] {
        return (waiting = StatusPart(status, 1)).find(L"Waiting for the lock to do 2 edits in turn, first remove entry "
                                                      L"1 (\u201cAlpha\u201d)") == 0;
    })) << Format({{waiting}});
    // Confirming an edit only puts it in the queue; nothing may be written while the lock is held.
    EXPECT_EQ(Everything(), before);
    ASSERT_NE(UnLockFavoData(), 0);
    EXPECT_TRUE(Holds(view, {L"Bravo", L"Delta"})) << "both removals are done";
    EXPECT_TRUE(WaitUntil([&] { return StatusPart(status, 1) == L"Lock: free"; }));
    organizer.Command(IDM_UNDO);
    // One Undo brings back Charlie alone, the last removal done; Alpha stays away, though both
    // were done in one wait.
    EXPECT_TRUE(Holds(view, {L"Bravo", L"Charlie", L"Delta"})) << "each is an edit of its own";
}

TEST_F(OrganizerUndo, EscDropsTheWaitingEditsAndSaysHowMany)
{
    AddDirect(1, {{L"Alpha"}, {L"Bravo"}});
    Organizer organizer;
    HWND status = organizer.Control(IDC_STATUS);
    ASSERT_EQ(LockFavoData(), 1);
    ASSERT_TRUE(organizer.Activate());
    ASSERT_TRUE(WaitUntil([&] { return StatusPart(status, 1) == L"Lock: held by another program"; }));
    std::string before = Everything();
    Remove(organizer, 0);
    organizer.AnswerMessageBox(IDYES);
    // Row 1 is still Bravo, as Alpha's removal is only waiting.
    Remove(organizer, 1);
    organizer.AnswerMessageBox(IDYES);
    ASSERT_TRUE(WaitUntil([&] { return StatusPart(status, 1).find(L"Waiting for the lock to do 2 edits") == 0; }));
    // IDCANCEL is the command that Esc gives in a dialog.
    organizer.Command(IDCANCEL);
    std::wstring said;
    EXPECT_TRUE(WaitUntil([&] {
        return (said = StatusPart(status, 1)).find(L"Stopped waiting: 2 edits were dropped, not done.") == 0;
    })) << Format({{said}});
    ASSERT_NE(UnLockFavoData(), 0);
    ASSERT_TRUE(organizer.Activate());
    // Searched for anywhere in the text, since the sentence about the dropped edits may still
    // stand before it.
    EXPECT_TRUE(WaitUntil([&] { return StatusPart(status, 1).find(L"Lock: free") != std::wstring::npos; }));
    // Compared only after the window has seen the lock free, the moment at which an edit left in
    // the queue would have been done.
    EXPECT_EQ(Everything(), before);
}
// Closing the window while confirmed edits wait for the lock asks first; No keeps them, and
// they are done once the lock is free.
TEST_F(OrganizerUndo, ClosingWhileEditsWaitAsksAndNoKeepsThem)
{
    AddDirect(1, {{L"Alpha"}, {L"Bravo"}});
    Organizer organizer;
    HWND view = organizer.MainList();
    HWND status = organizer.Control(IDC_STATUS);
    ASSERT_EQ(LockFavoData(), 1);
    ASSERT_TRUE(organizer.Activate());
    ASSERT_TRUE(WaitUntil([&] { return StatusPart(status, 1) == L"Lock: held by another program"; }));
    Remove(organizer, 0);
    organizer.AnswerMessageBox(IDYES);
    ASSERT_TRUE(WaitUntil([&] { return StatusPart(status, 1).find(L"Waiting for the lock to remove entry 1") == 0; }));
    // Posted and not sent: the window answers with a message box, and a sent message would hold up
    // the test, which is the one that has to answer that box.
    PostMessageW(organizer.window(), WM_CLOSE, 0, 0);
    std::wstring asked = organizer.AnswerMessageBox(IDNO);
    EXPECT_NE(asked.find(L"1 edit you confirmed waits for the write lock and has not been done yet, first remove "
                         L"entry 1 (\u201cAlpha\u201d)"),
              std::wstring::npos) << Format({{asked}});
    EXPECT_TRUE(IsWindow(organizer.window())) << "No keeps the window open";
    ASSERT_NE(UnLockFavoData(), 0);
    EXPECT_TRUE(Holds(view, {L"Bravo"})) << "the edit that waited is done after all";
}

// A program that ignores the lock renames an entry just after the window's Undo has written
// the list and read it back: the step that Redo takes back is the list as that read back
// found it, so the Redo takes back the Undo's own change alone and that program's name stays.
TEST_F(OrganizerUndo, ARedoKeepsWhatAnotherProgramWroteJustAfterTheUndo)
{
    AddDirect(1, {{L"Alpha"}, {L"Bravo"}, {L"Charlie"}});
    // Made before the Organizer, so that the pause is already named when the window starts; the
    // naming ends right after that.
    TestPause pause("after-take-back");
    Organizer organizer;
    pause.StopNaming();
    HWND view = organizer.MainList();
    Remove(organizer, 1);
    ASSERT_TRUE(Holds(view, {L"Alpha", L"Charlie"}));
    organizer.Command(IDM_UNDO);
    ASSERT_TRUE(pause.WaitUntilPaused()) << "the Undo did not come to the end of its write";
    // The window stands still here, its Undo written but not finished, so this name falls exactly
    // between the Undo's write and the Redo.
    WriteNameIgnoringTheLock(1, "Alpha2");
    pause.GoOn();
    ASSERT_TRUE(Holds(view, {L"Alpha2", L"Bravo", L"Charlie"}));
    organizer.Command(IDM_REDO);
    // Redo takes away Bravo, the entry the Undo put back. Had it written back the whole list from
    // before the Undo, Alpha2 would have become Alpha again.
    EXPECT_TRUE(Holds(view, {L"Alpha2", L"Charlie"})) << "the Redo put back the list as the Undo found it";
}

// Another program takes the lock between the window's look at it, which found it free, and
// the first waiting edit's take of it: that edit stays first in the queue, and both are done
// once the lock is free again.
TEST_F(OrganizerUndo, AWaitingEditThatFindsTheLockTakenAgainStaysFirst)
{
    AddDirect(1, {{L"Alpha"}, {L"Bravo"}, {L"Charlie"}});
    TestPause pause("before-waited-edit");
    Organizer organizer;
    pause.StopNaming();
    HWND view = organizer.MainList();
    HWND status = organizer.Control(IDC_STATUS);
    ASSERT_EQ(LockFavoData(), 1);
    ASSERT_TRUE(organizer.Activate());
    ASSERT_TRUE(WaitUntil([&] { return StatusPart(status, 1) == L"Lock: held by another program"; }));
    const std::string before = Everything();
    Remove(organizer, 0);
    organizer.AnswerMessageBox(IDYES);
    Remove(organizer, 2);
    organizer.AnswerMessageBox(IDYES);
    const std::wstring waiting = L"Waiting for the lock to do 2 edits in turn, first remove entry 1 (\u201cAlpha\u201d)";
    ASSERT_TRUE(WaitUntil([&] { return StatusPart(status, 1).find(waiting) == 0; }));
    ASSERT_NE(UnLockFavoData(), 0);
    ASSERT_TRUE(pause.WaitUntilPaused()) << "the window did not come to its waiting edits once the lock was free";
    // The window is held between seeing the lock free and taking it for Alpha's removal. Taking
    // the lock now makes that attempt fail.
    ASSERT_EQ(LockFavoData(), 1);
    pause.GoOn();
    // The bar showed the same sentence before the attempt, so polling for it could pass too early.
    // The text is read once, after the window has finished trying.
    ASSERT_TRUE(organizer.Settle()) << "the window did not finish its waiting edit";
    std::wstring said = StatusPart(status, 1);
    // Still 2 edits with Alpha first: the failed attempt neither dropped the edit nor put it
    // behind Charlie's.
    EXPECT_EQ(said.find(waiting), 0u) << Format({{said}});
    EXPECT_EQ(Everything(), before);
    ASSERT_NE(UnLockFavoData(), 0);
    EXPECT_TRUE(Holds(view, {L"Bravo"})) << "the edits that waited are done once the lock is free again";
}

// Each edit prunes the backup folder to the newest 20 of the list, but the backups of the
// window's own steps stay: every one of more than 20 edits is undone from its backup.
TEST_F(OrganizerUndo, UndoReachesBackPastTheNewestTwentyBackups)
{
    // Two more than the 20 that pruning keeps, so the backups of the first two removals are the
    // ones that would be lost.
    constexpr int kEdits = 22;
    Names names;
    std::vector<Texts> entries;
    for (int i = 0; i < kEdits; ++i) names.push_back(L"Entry " + std::to_wstring(i));
    for (const std::wstring& name : names) entries.push_back({name.c_str()});
    AddDirect(1, entries);
    Organizer organizer;
    HWND view = organizer.MainList();
    ASSERT_TRUE(Holds(view, names));
    for (int i = 1; i <= kEdits; ++i) {
        Remove(organizer, 0);
        // After i removals of row 0 the names from index i on are left; at i = 22 that is an empty
        // list. Waiting each time keeps every removal a step of its own.
        ASSERT_TRUE(Holds(view, Names(names.begin() + i, names.end()))) << "after removing " << i;
    }
    EXPECT_EQ(CountKeptBackups(), kEdits) << "the backup of every step the window may undo";
    // The first Undo brings back Entry 21 alone, and i = 0 gives the full list. The turns for i =
    // 1 and 0 undo removals 2 and 1, whose backups are older than the newest 20.
    for (int i = kEdits - 1; i >= 0; --i) {
        organizer.Command(IDM_UNDO);
        ASSERT_TRUE(Holds(view, Names(names.begin() + i, names.end()))) << "after undoing down to " << i;
    }
}
}  // namespace
