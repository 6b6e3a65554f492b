// Undo and redo on plain lists: an edit is taken back from the list as it is now, keeping
// what another program changed since, or refused when that program changed what the edit
// wrote; the history's sides move as undo, redo and new edits expect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_history.h"
#include "core/edit_reversal.h"
#include "core/failure.h"

namespace {
using Names = std::vector<std::string>;

// "B|u" is an entry named B whose URL is "u"; numbers 1..n.
std::vector<FavoEntry> List(const Names& names)
{
    std::vector<FavoEntry> entries;
    for (const std::string& text : names) {
        FavoEntry entry;
        entry.number = static_cast<long>(entries.size() + 1);
        size_t bar = text.find('|');
        entry.name = text.substr(0, bar);
        // Without a bar the URL stays unset, while "B|" gives an empty one; NamesOf keeps the two
        // apart in the same way.
        if (bar != std::string::npos) entry.url = text.substr(bar + 1);
        entries.push_back(entry);
    }
    return entries;
}

// The inverse of List for names and URLs. It drops the numbers, so a test that cares about them
// checks them itself.
Names NamesOf(const std::vector<FavoEntry>& entries)
{
    Names names;
    for (const FavoEntry& entry : entries)
        names.push_back(entry.name.value_or("") + (entry.url ? "|" + *entry.url : std::string()));
    return names;
}

// `found` is the list before the edit, `left` the list just after it, and `now` the list when the
// edit is taken back. A refused case has an empty `expected`, which is not compared because the
// call throws first.
struct TakeBackCase {
    const char* edit;
    Names found, left, now;
    Names expected;        // when it is taken back
    const char* refusal;   // or: what the refusal names
};

// A removed entry comes back after its old neighbour, not at its old number. With C removed from A
// B C D and A and B swapped since, the result is B C A D, where position 3 would have given B A C
// D. When the neighbour before it is gone too, as A is in the third row, B lands ahead of C.
const TakeBackCase kTakeBackCases[] = {
    {"remove, nothing changed since", {"A", "B", "C"}, {"A", "C"}, {"A", "C"}, {"A", "B", "C"}, nullptr},
    {"remove, then another program adds", {"A", "B", "C"}, {"A", "C"}, {"A", "C", "E"}, {"A", "B", "C", "E"}, nullptr},
    {"remove, then another program removes the one before", {"A", "B", "C"}, {"A", "C"}, {"C"}, {"B", "C"}, nullptr},
    {"remove the first, then another program adds", {"A", "B"}, {"B"}, {"B", "E"}, {"A", "B", "E"}, nullptr},
    {"remove, then another program swaps two others", {"A", "B", "C", "D"}, {"A", "B", "D"}, {"B", "A", "D"},
     {"B", "C", "A", "D"}, nullptr},
    {"remove one of two alike", {"A", "A", "B"}, {"A", "B"}, {"A", "B", "E"}, {"A", "A", "B", "E"}, nullptr},
    {"add, then another program adds", {"A", "B"}, {"A", "B", "X"}, {"A", "B", "X", "E"}, {"A", "B", "E"}, nullptr},
    {"add, then another program removes the added entry", {"A", "B"}, {"A", "B", "X"}, {"A", "B"}, {}, "\"X\", which it wrote"},
    {"add, then another program changes the added entry", {"A"}, {"A", "X"}, {"A", "X|u"}, {}, "\"X\", which it wrote"},
    {"rename, then another program adds", {"A", "B", "C"}, {"A", "B2", "C"}, {"A", "B2", "C", "E"},
     {"A", "B", "C", "E"}, nullptr},
    {"rename, then another program changes the same entry", {"A", "B", "C"}, {"A", "B2", "C"}, {"A", "B2|u", "C"},
     {}, "\"B2\", which it wrote"},
    {"a change of a URL alone", {"A|1"}, {"A|2"}, {"A|2", "E"}, {"A|1", "E"}, nullptr},
    {"move, then another program adds", {"A", "B", "C"}, {"B", "A", "C"}, {"B", "A", "C", "E"},
     {"A", "B", "C", "E"}, nullptr},
    {"move, then another program removes the moved entry", {"A", "B", "C"}, {"B", "C", "A"}, {"B", "C"}, {},
     "\"A\", which it moved"},
    {"import of two, then another program adds", {"A"}, {"A", "X", "Y"}, {"A", "X", "Y", "E"}, {"A", "E"}, nullptr},
    {"clear, then another program adds", {"A", "B"}, {}, {"E"}, {"A", "B", "E"}, nullptr},
};

TEST(EditReversal, TakesTheEditBackFromTheListAsItIsNowOrRefuses)
{
    for (const TakeBackCase& c : kTakeBackCases) {
        SCOPED_TRACE(c.edit);
        try {
            // A refusal throws here, so the checks after it run only for an edit that was taken
            // back.
            std::vector<FavoEntry> result = WithEditTakenBack(List(c.found), List(c.left), List(c.now));
            EXPECT_EQ(c.refusal, nullptr) << "taken back as " << ::testing::PrintToString(NamesOf(result));
            EXPECT_EQ(NamesOf(result), c.expected);
            // The result has to be renumbered as a whole: putting B back between A and C turns C's
            // 2 into 3.
            for (size_t i = 0; i < result.size(); ++i) EXPECT_EQ(result[i].number, static_cast<long>(i + 1));
        } catch (const FavoFailure& refused) {
            // ASSERT ends the whole test at this row, since handing a null `refusal` to find below
            // would be undefined.
            ASSERT_NE(c.refusal, nullptr) << refused.what();
            EXPECT_EQ(refused.code, kExitUsage);
            EXPECT_NE(std::string(refused.what()).find(c.refusal), std::string::npos) << refused.what();
        }
    }
}

TEST(EditReversal, ARefusalSaysWhatTheOtherProgramChanged)
{
    try {
        // X and E both stand third, behind the same A and B, so the change reads as a rename and
        // not as a removal plus an addition.
        WithEditTakenBack(List({"A", "B"}), List({"A", "B", "X"}), List({"A", "B", "E"}));
        FAIL() << "taken back although X is gone";
    } catch (const FavoFailure& refused) {
        EXPECT_STREQ(refused.what(), "the entry \"X\", which it wrote, is no longer in the list as the edit left it: "
                                     "another program has renamed \"X\" to \"E\" since, and taking the edit back "
                                     "would undo that");
    }
}

struct ChangesCase {
    Names left, now;
    std::vector<std::string> changes;
};

// Place decides the wording: C where B stood is a rename, but C ahead of A is an addition and a
// removal. Swapping A and B counts as one move, that of A. The order of the texts matters, as the
// vectors are compared whole.
const ChangesCase kChangesCases[] = {
    {{"A", "B"}, {"A", "B"}, {}},
    {{"A", "B"}, {"A", "B", "E"}, {"added \"E\""}},
    {{"A", "B", "C"}, {"A", "C"}, {"removed \"B\""}},
    {{"A", "B|1"}, {"A", "B|2"}, {"changed \"B\""}},
    {{"A", "B"}, {"B", "A"}, {"moved \"A\""}},
    {{"A", "B"}, {"A", "C"}, {"renamed \"B\" to \"C\""}},
    {{"A", "B"}, {"C", "A"}, {"added \"C\"", "removed \"B\""}},
};

TEST(EditReversal, NamesWhatChangedSinceTheEditLeftTheList)
{
    for (const ChangesCase& c : kChangesCases) {
        SCOPED_TRACE(::testing::PrintToString(c.left) + " -> " + ::testing::PrintToString(c.now));
        EXPECT_EQ(ChangesBetween(List(c.left), List(c.now)), c.changes);
    }
}

// An editor over a plain list that another program also writes, keeping its history as the
// window does: each undo or redo is taken back from the list as it is then.
struct PlainEditor {
    // Tests write here directly to play the other program; only Edit, Undo and Redo record steps.
    std::vector<FavoEntry> list;
    EditHistory history;

    // `after` is the whole new list, so anything missing from it is recorded as part of this edit.
    // `found` has to be copied before `list` is replaced.
    void Edit(const Names& after, const std::string& what)
    {
        HistoryStep step;
        step.what = what;
        step.found = list;
        list = List(after);
        step.left = list;
        history.Add(step);
    }
    // Takes `step` back as TakeBack does; false when refused.
    bool TakeBackInto(const HistoryStep* step, HistoryStep& reverse)
    {
        if (!step) return false;
        try {
            // A refusal throws before anything is assigned, so `list` and `reverse` stay as they
            // were.
            std::vector<FavoEntry> after = WithEditTakenBack(step->found, step->left, list);
            // The take-back is recorded as an edit itself, which makes a redo the take-back of an
            // undo. Undoing "remove B" on A C E records found A C E and left A B C E; taking that
            // back removes B again.
            reverse.found = list;
            list = after;
            reverse.left = list;
            reverse.what = step->what;
            return true;
        } catch (const FavoFailure&) {
            return false;
        }
    }
    bool Undo()
    {
        HistoryStep reverse;
        // The history changes only after success, so a refused step stays next in line until it is
        // dropped.
        if (!TakeBackInto(history.NextUndo(), reverse)) return false;
        history.Undone(reverse);
        return true;
    }
    bool Redo()
    {
        HistoryStep reverse;
        if (!TakeBackInto(history.NextRedo(), reverse)) return false;
        history.Redone(reverse);
        return true;
    }
};

TEST(EditHistory, UndoesTwiceAndRedoesKeepingAnotherProgramsChanges)
{
    PlainEditor editor;
    editor.list = List({"A", "B", "C"});
    editor.Edit({"A", "C"}, "remove B");
    editor.Edit({"C", "A"}, "move A down");
    editor.list.push_back(List({"E"})[0]);  // another program adds E
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(NamesOf(editor.list), (Names{"A", "C", "E"}));
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(NamesOf(editor.list), (Names{"A", "B", "C", "E"}));
    EXPECT_EQ(editor.history.NextUndo(), nullptr);
    EXPECT_FALSE(editor.Undo()) << "nothing left to undo";

    ASSERT_NE(editor.history.NextRedo(), nullptr);
    EXPECT_EQ(editor.history.NextRedo()->what, "remove B");
    // This leaves B C E. The redo takes back a step that added B between A and C, so it removes B
    // and nothing else.
    editor.list.erase(editor.list.begin());  // another program removes A
    ASSERT_TRUE(editor.Redo());
    EXPECT_EQ(NamesOf(editor.list), (Names{"C", "E"})) << "B goes again, A stays gone";
    // The move's undo was recorded as found C A E, left A C E. With A gone it is refused, and
    // neither the list nor the undo side changes.
    EXPECT_FALSE(editor.Redo()) << "the move's redo needs A, which another program removed";
    EXPECT_EQ(NamesOf(editor.list), (Names{"C", "E"}));
    ASSERT_NE(editor.history.NextUndo(), nullptr);
    EXPECT_EQ(editor.history.NextUndo()->what, "remove B");
}

TEST(EditHistory, ANewEditDropsTheRedoSideAndARefusedStepGoes)
{
    PlainEditor editor;
    editor.list = List({"A"});
    editor.Edit({"A", "X"}, "add X");
    editor.Edit({"A", "X", "Y"}, "add Y");
    ASSERT_TRUE(editor.Undo());
    ASSERT_NE(editor.history.NextRedo(), nullptr);
    // The undo above left A X and put "add Y" on the redo side; this edit starts from that list
    // and empties that side.
    editor.Edit({"A", "X", "Z"}, "add Z");
    EXPECT_EQ(editor.history.NextRedo(), nullptr) << "add Y can no longer be redone";
    EXPECT_EQ(editor.history.NextUndo()->what, "add Z");

    editor.list = List({"A", "X"});  // another program removes Z
    EXPECT_FALSE(editor.Undo());
    // Z is gone, so each further undo would be refused at this step; dropping it uncovers "add X",
    // whose entry is still in the list.
    editor.history.DropNextUndo();
    EXPECT_EQ(editor.history.NextUndo()->what, "add X");
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(NamesOf(editor.list), (Names{"A"}));
}
}  // namespace
