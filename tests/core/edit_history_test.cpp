// Undo and redo on plain lists: an edit is taken back from the list as it is now, entries
// placed by their identity and every change of another program kept, or refused with its
// facts; the history's sides move as undo, redo and new edits expect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_history.h"
#include "core/edit_reversal.h"
#include "core/entry_identity.h"

namespace {
using Names = std::vector<std::string>;
using Kind = TakeBackRefusal::Kind;

// "B|u" is an entry named B whose URL is "u", "B#t" one whose TAG is "t"; numbers 1..n.
std::vector<FavoEntry> List(const Names& names)
{
    std::vector<FavoEntry> entries;
    for (const std::string& text : names) {
        FavoEntry entry;
        // The size is taken before the push, so the first entry meets an empty vector and gets 1.
        entry.number = static_cast<long>(entries.size() + 1);
        // A separator that is absent gives npos, the largest size_t, so the smaller of the two is
        // where the name ends: 1 for "B#t", and npos, the whole text, for a plain "B".
        size_t bar = text.find('|'), hash = text.find('#');
        entry.name = text.substr(0, std::min(bar, hash));
        // The URL ends at the hash if there is one: in "C|c#t" the bar is at 1 and the hash at 3,
        // so one character from 2 is taken, "c". The bar has to come before the hash for this
        // length to hold. Without a bar the URL stays unset, which is not the same as an empty
        // one.
        if (bar != std::string::npos) entry.url = text.substr(bar + 1, hash == std::string::npos ? hash : hash - bar - 1);
        if (hash != std::string::npos) entry.tag = text.substr(hash + 1);
        entries.push_back(entry);
    }
    return entries;
}

// Writes entries back in the notation List reads, so that a result can be compared with a case's
// texts. Numbers are left out and need a check of their own, and an entry without a name looks
// like one whose name is empty.
Names NamesOf(const std::vector<FavoEntry>& entries)
{
    Names names;
    for (const FavoEntry& entry : entries)
        names.push_back(entry.name.value_or("") + (entry.url ? "|" + *entry.url : std::string()) +
                        (entry.tag ? "#" + *entry.tag : std::string()));
    return names;
}

struct TakeBackCase {
    const char* edit;
    // The list before the edit, as the edit left it, and as it stands when the edit is to be taken
    // back. A difference between found and left is the edit's own; one between left and now is
    // another program's.
    Names found, left, now;
    // Counted from 0: in A, C, B with {1} the entry C was moved. Several cases that move an entry
    // leave this empty, and the move must then be worked out from the two lists.
    std::vector<int> moved;           // the rows of `left` the edit moved
    Names expected;                   // when it is taken back
    std::optional<Kind> refusal;      // or why it is refused
    // Stays null in a case that is taken back, where there is no refusal to compare it with.
    const char* refused = nullptr;    // and the entry it names
};

// An entry goes back where one place is certain. With B removed from A, B, C and only C left, B
// goes before C; with A, E, C now there, B could stand on either side of E, so it is refused. Two
// tests read this table: one uses the whole case, the other only found, left and moved, so a new
// case must also give back found from an unchanged left, even if it expects a refusal here.
const TakeBackCase kTakeBackCases[] = {
    {"remove, nothing changed since", {"A", "B", "C"}, {"A", "C"}, {"A", "C"}, {}, {"A", "B", "C"}},
    {"remove, then another program adds", {"A", "B", "C"}, {"A", "C"}, {"A", "C", "E"}, {}, {"A", "B", "C", "E"}},
    {"remove, then another program removes the one before", {"A", "B", "C"}, {"A", "C"}, {"C"}, {}, {"B", "C"}},
    {"remove the last, then another program removes the one before", {"A", "B"}, {"A"}, {"E"}, {}, {"E", "B"}},
    {"remove the first, then another program adds", {"A", "B"}, {"B"}, {"B", "E"}, {}, {"A", "B", "E"}},
    {"remove the last, then another program adds", {"A", "B"}, {"A"}, {"A", "E"}, {}, {"A", "B", "E"}},
    {"remove, then another program swaps the neighbours apart", {"A", "B", "C", "D"}, {"A", "B", "D"}, {"B", "A", "D"},
     {}, {}, Kind::neighboursApart, "C"},
    {"remove, then another program puts an entry between the neighbours", {"A", "B", "C"}, {"A", "C"},
     {"A", "E", "C"}, {}, {}, Kind::neighboursApart, "B"},
    {"remove, then another program removes both neighbours", {"A", "B", "C", "D"}, {"A", "C", "D"}, {"D"}, {}, {},
     Kind::neighboursGone, "B"},
    {"remove, then another program removes everything else", {"A", "B", "C"}, {"A", "C"}, {}, {}, {"B"}},
    {"remove two apart, then another program changes one between", {"A", "B", "C", "D", "E"}, {"A", "C", "E"},
     {"A", "C|u", "E"}, {}, {"A", "B", "C|u", "D", "E"}},
    {"remove one of two alike", {"A", "A", "B"}, {"A", "B"}, {"A", "B", "E"}, {}, {"A", "A", "B", "E"}},
    {"add, then another program adds", {"A", "B"}, {"A", "B", "X"}, {"A", "B", "X", "E"}, {}, {"A", "B", "E"}},
    {"add, then another program removes the added entry", {"A", "B"}, {"A", "B", "X"}, {"A", "B"}, {}, {},
     Kind::entryGone, "X"},
    {"add, then another program changes the added entry", {"A"}, {"A", "X"}, {"A", "X|u"}, {}, {}, Kind::entryChanged,
     "X"},
    {"rename, then another program adds", {"A", "B", "C"}, {"A", "B2", "C"}, {"A", "B2", "C", "E"}, {},
     {"A", "B", "C", "E"}},
    {"rename, then another program changes the same entry", {"A", "B", "C"}, {"A", "B2", "C"}, {"A", "B2|u", "C"},
     {}, {}, Kind::entryChanged, "B2"},
    {"a change of a URL alone", {"A|1"}, {"A|2"}, {"A|2", "E"}, {}, {"A|1", "E"}},
    {"move, then another program adds", {"A", "B", "C"}, {"B", "A", "C"}, {"B", "A", "C", "E"}, {},
     {"A", "B", "C", "E"}},
    {"move, then another program removes the moved entry", {"A", "B", "C"}, {"B", "C", "A"}, {"B", "C"}, {}, {},
     Kind::entryGone, "A"},
    {"move, then another program changes the moved entry's URL", {"A", "B", "C"}, {"B", "C", "A"}, {"B", "C", "A|u"},
     {}, {"A|u", "B", "C"}},
    {"move up, then another program adds between", {"A", "B", "C"}, {"A", "C", "B"}, {"A", "C", "E", "B"}, {1},
     {"A", "E", "B", "C"}},
    {"move up, then another program renames the moved entry", {"A", "B"}, {"B", "A"}, {"Bruno", "A"}, {0}, {},
     Kind::entryGone, "B"},
    {"move up, then another program renames the moved entry between two", {"A", "B", "C"}, {"A", "C", "B"},
     {"A", "Chuck", "B"}, {1}, {}, Kind::entryGone, "C"},
    {"import replacing the list with the same URLs in another order", {"A|a", "B|b"}, {"B2|b", "A2|a"},
     {"B2|b", "A2|a", "E"}, {}, {"A|a", "B|b", "E"}},
    {"import of two, then another program adds", {"A"}, {"A", "X", "Y"}, {"A", "X", "Y", "E"}, {}, {"A", "E"}},
    {"clear, then another program adds", {"A", "B"}, {}, {"E"}, {}, {"A", "B", "E"}},
    // The faults these rules mend: an entry put back by its neighbours' texts or places.
    {"remove C, then another program tags B", {"A", "B", "C", "D", "E"}, {"A", "B", "D", "E"},
     {"A", "B#x", "D", "E"}, {}, {"A", "B#x", "C", "D", "E"}},
    {"rename D, then another program moves C to the end", {"A", "B", "C", "D", "E"}, {"A", "B", "C", "D2", "E"},
     {"A", "B", "D2", "E", "C"}, {}, {"A", "B", "D", "E", "C"}},
    {"move E up, then another program changes D's URL", {"A", "B", "C", "D", "E"}, {"A", "B", "C", "E", "D"},
     {"A", "B", "C", "E", "D|u"}, {3}, {"A", "B", "C", "D|u", "E"}},
};

TEST(EditReversal, TakesTheEditBackFromTheListAsItIsNowOrRefuses)
{
    for (const TakeBackCase& c : kTakeBackCases) {
        SCOPED_TRACE(c.edit);
        try {
            TakenBack result = WithEditTakenBack(List(c.found), List(c.left), List(c.now), c.moved);
            // A case that should be refused but comes back with a list fails here, and the message
            // shows that list.
            EXPECT_FALSE(c.refusal) << "taken back as " << ::testing::PrintToString(NamesOf(result.entries));
            EXPECT_EQ(NamesOf(result.entries), c.expected);
            // The entries come from lists numbered separately, so they must be numbered anew:
            // after B is put back into A, C, E, both B from found and C from now carry a 2, and
            // the result must run 1, 2, 3, 4.
            for (size_t i = 0; i < result.entries.size(); ++i) EXPECT_EQ(result.entries[i].number, static_cast<long>(i + 1));
        } catch (const ChangedSinceEdit& refused) {
            // ASSERT and not EXPECT, because the next lines read the optional and the expected
            // name, which an unexpected refusal does not have. It leaves the test, so later cases
            // do not run.
            ASSERT_TRUE(c.refusal) << "refused, naming " << refused.refusal.entry.name.value_or("");
            EXPECT_EQ(refused.refusal.kind, *c.refusal);
            EXPECT_EQ(refused.refusal.entry.name, c.refused);
        }
    }
}

// Taken back from the list as the edit left it, an edit gives the list as it found it, and
// says which rows it moved back.
TEST(EditReversal, WithNothingChangedSinceGivesTheListAsFound)
{
    for (const TakeBackCase& c : kTakeBackCases) {
        SCOPED_TRACE(c.edit);
        // The edit's own result stands in for the present list, so the cases refused above must
        // succeed here too. Nothing catches a refusal: it would leave the loop as an exception and
        // fail the test.
        TakenBack result = WithEditTakenBack(List(c.found), List(c.left), List(c.left), c.moved);
        EXPECT_EQ(NamesOf(result.entries), c.found);
        if (c.moved.empty()) continue;
        Names movedBack, moved;
        // The two sets of rows count in different lists, so they are compared by the entries they
        // point at. For A, B, C made into A, C, B, row 1 of left is C, and C is at row 2 once
        // moved back.
        for (int row : result.movedRows) movedBack.push_back(NamesOf(result.entries)[static_cast<size_t>(row)]);
        for (int row : c.moved) moved.push_back(c.left[static_cast<size_t>(row)]);
        EXPECT_EQ(movedBack, moved);
    }
}

// Taking an edit back says which rows it touched, for the window to select: those it put
// back, moved back or gave their texts back; where it only took entries away, the row now at
// their place.
TEST(EditReversal, SaysWhichRowsTakingTheEditBackTouched)
{
    const struct {
        const char* edit;
        Names found, left, now;
        // The rows moved count in left, the rows touched in the resulting list. B and D put back
        // into X, A, C, E give X, A, B, C, D, E, so rows 2 and 4. Taking away an X added at the
        // end leaves A, B, where no row 2 exists, so the last row, 1, is given; an emptied list
        // gives no row.
        std::vector<int> moved, touched;
    } cases[] = {
        {"remove", {"A", "B", "C"}, {"A", "C"}, {"A", "C"}, {}, {1}},
        {"remove two apart, then another program adds", {"A", "B", "C", "D", "E"}, {"A", "C", "E"}, {"X", "A", "C", "E"},
         {}, {2, 4}},
        {"remove the last", {"A", "B"}, {"A"}, {"A"}, {}, {1}},
        {"rename, then another program adds", {"A", "B", "C"}, {"A", "B2", "C"}, {"E", "A", "B2", "C"}, {}, {2}},
        {"move down", {"A", "B", "C"}, {"B", "A", "C"}, {"B", "A", "C"}, {1}, {0}},
        {"move up, then another program adds between", {"A", "B", "C"}, {"A", "C", "B"}, {"A", "C", "E", "B"}, {1}, {3}},
        {"clear", {"A", "B"}, {}, {}, {}, {0, 1}},
        {"add in the middle", {"A", "C"}, {"A", "X", "C"}, {"A", "X", "C"}, {}, {1}},
        {"add at the end", {"A", "B"}, {"A", "B", "X"}, {"A", "B", "X"}, {}, {1}},
        {"add, then another program adds after it", {"A", "B"}, {"A", "B", "X"}, {"A", "B", "X", "E"}, {}, {2}},
        {"import of two", {"A"}, {"A", "X", "Y"}, {"A", "X", "Y"}, {}, {0}},
        {"the first add to an empty list", {}, {"X"}, {"X"}, {}, {}},
        {"a change of a URL alone, then another program adds", {"A|1"}, {"A|2"}, {"A|2", "E"}, {}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        EXPECT_EQ(WithEditTakenBack(List(c.found), List(c.left), List(c.now), c.moved).touchedRows, c.touched);
    }
}

TEST(EditReversal, ARefusalHasItsFacts)
{
    try {
        // B stood between A and C. Both are still there but now in the order C, A, so no place
        // lies after A and before C.
        WithEditTakenBack(List({"A", "B", "C", "D"}), List({"A", "C", "D"}), List({"C", "A", "D"}));
        FAIL() << "taken back although A and C were moved apart";
    } catch (const ChangedSinceEdit& refused) {
        const TakeBackRefusal& facts = refused.refusal;
        EXPECT_EQ(facts.kind, Kind::neighboursApart);
        EXPECT_EQ(NamesOf({facts.entry}), Names{"B"});
        EXPECT_EQ(facts.count, 1u);
        // Both neighbours must be present before their names are read below.
        ASSERT_TRUE(facts.before && facts.after);
        EXPECT_EQ(facts.before->name, "A");
        EXPECT_EQ(facts.after->name, "C");
        // A, C, D became C, A, D, which moving either A or C would explain. One change is
        // expected, not two, and it names A.
        EXPECT_EQ(facts.since, (std::vector<ListChange>{{ListChange::Kind::moved, "A", std::nullopt}}));
    }
    try {
        // B and C were removed side by side, so they share the neighbours A and D, and neither is
        // left. The refusal names the first of the two and counts both.
        WithEditTakenBack(List({"A", "B", "C", "D"}), List({"A", "D"}), List({"E"}));
        FAIL() << "taken back although A and D are gone";
    } catch (const ChangedSinceEdit& refused) {
        const TakeBackRefusal& facts = refused.refusal;
        EXPECT_EQ(facts.kind, Kind::neighboursGone);
        EXPECT_EQ(NamesOf({facts.entry}), Names{"B"});
        EXPECT_EQ(facts.count, 2u) << "B and C go back together";
        // The vectors are compared in order, so the addition has to come before the removals, and
        // those in the order of the list the edit left.
        EXPECT_EQ(facts.since, (std::vector<ListChange>{{ListChange::Kind::added, "E", std::nullopt},
                                                        {ListChange::Kind::removed, "A", std::nullopt},
                                                        {ListChange::Kind::removed, "D", std::nullopt}}));
    }
}

}  // namespace

// Stands outside the unnamed namespace because GoogleTest finds it by the argument's type, and
// that lookup does not reach into an unnamed namespace. Without it a failed comparison would not
// show the changes in readable form.
void PrintTo(const ListChange& change, std::ostream* out)
{
    *out << static_cast<int>(change.kind) << " " << change.name.value_or("") << " (was " << change.oldName.value_or("") << ")";
}

namespace {
struct ChangesCase {
    Names left, now;
    // In the order they must be reported; a case that gives no old name expects it to be unset.
    std::vector<ListChange> changes;
};

using Change = ListChange::Kind;
// What counts as a rename: a new name under a kept URL (B|b to B2|b), or a new entry in the place
// of one that went, between two that stayed (A, B, C to A, X, C). With nothing after it, A, B to
// A, C is C added and B removed, and a shared TAG alone does not join two entries either. A move
// names the fewest entries: C going to the end is one move, not two by D and E.
const ChangesCase kChangesCases[] = {
    {{"A", "B"}, {"A", "B"}, {}},
    {{"A", "B"}, {"A", "B", "E"}, {{Change::added, "E"}}},
    {{"A", "B", "C"}, {"A", "C"}, {{Change::removed, "B"}}},
    {{"A", "B|1"}, {"A", "B|2"}, {{Change::changed, "B"}}},
    {{"A", "B"}, {"B", "A"}, {{Change::moved, "A"}}},
    {{"A", "B", "C"}, {"A", "X", "C"}, {{Change::renamed, "X", "B"}}},
    {{"A", "B"}, {"A", "C"}, {{Change::added, "C"}, {Change::removed, "B"}}},
    {{"A|a", "B|b"}, {"B2|b", "A|a"}, {{Change::renamed, "B2", "B"}, {Change::moved, "B2"}}},
    {{"A|a", "B|b#t", "C|c#t"}, {"C2|c2#t", "A|a"}, {{Change::added, "C2"}, {Change::removed, "B"}, {Change::removed, "C"}}},
    {{"A", "B"}, {"C", "A"}, {{Change::added, "C"}, {Change::removed, "B"}}},
    {{"A", "B", "C", "D", "E"}, {"A", "B", "D", "E", "C"}, {{Change::moved, "C"}}},
    {{"A", "B", "C"}, {"X", "Y"}, {{Change::added, "X"}, {Change::added, "Y"}, {Change::removed, "A"},
                                   {Change::removed, "B"}, {Change::removed, "C"}}},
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
    std::vector<FavoEntry> list;
    EditHistory history;

    void Edit(const Names& after, const std::string& what, std::vector<int> moved = {})
    {
        HistoryStep step;
        step.what = what;
        // Must be kept before the next line replaces the list, since taking the edit back needs
        // both sides of it.
        step.found = list;
        list = List(after);
        step.left = list;
        step.moved = std::move(moved);
        history.Add(step);
    }
    // Takes `step` back as TakeBack does; false when refused.
    bool TakeBackInto(const HistoryStep* step, HistoryStep& reverse)
    {
        // The history gives null when that side has no step.
        if (!step) return false;
        try {
            // Throws before the list or `reverse` is written to, so a refusal leaves the editor as
            // it was.
            TakenBack taken = WithEditTakenBack(step->found, step->left, list, step->moved);
            // Taking a step back is recorded as an edit of its own, from the list now to the list
            // after it. That is why redo needs no code of its own: it takes the undo back. Entries
            // other programs added are on both sides and so survive it.
            reverse.found = list;
            list = taken.entries;
            reverse.left = list;
            // These rows count in the list just stored as left, which is what a step's moved rows
            // refer to.
            reverse.moved = taken.movedRows;
            reverse.what = step->what;
            return true;
        } catch (const ChangedSinceEdit&) {
            return false;
        }
    }
    bool Undo()
    {
        HistoryStep reverse;
        // After a refusal the history is not told, so the step stays the next one to undo until
        // DropNextUndo removes it.
        if (!TakeBackInto(history.NextUndo(), reverse)) return false;
        history.Undone(reverse);
        return true;
    }
    bool Redo()
    {
        HistoryStep reverse;
        if (!TakeBackInto(history.NextRedo(), reverse)) return false;
        // Hands over the reverse of the redo, which makes the edit the next one to undo again.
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
    // E brings the number 1 from its own list, the same as C has here; the undo below must still
    // place the entries rightly.
    editor.list.push_back(List({"E"})[0]);  // another program adds E
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(NamesOf(editor.list), (Names{"A", "C", "E"}));
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(NamesOf(editor.list), (Names{"A", "B", "C", "E"}));
    EXPECT_EQ(editor.history.NextUndo(), nullptr);
    EXPECT_FALSE(editor.Undo()) << "nothing left to undo";

    ASSERT_NE(editor.history.NextRedo(), nullptr);
    // The step undone last is redone first; the move of A waits behind it.
    EXPECT_EQ(editor.history.NextRedo()->what, "remove B");
    editor.list.erase(editor.list.begin());  // another program removes A
    // The undo went from A, C, E to A, B, C, E. Taken back from B, C, E it removes B and does not
    // bring back A, whose absence is another program's change.
    ASSERT_TRUE(editor.Redo());
    EXPECT_EQ(NamesOf(editor.list), (Names{"C", "E"})) << "B goes again, A stays gone";
    EXPECT_FALSE(editor.Redo()) << "the move's redo needs A, which another program removed";
    EXPECT_EQ(NamesOf(editor.list), (Names{"C", "E"}));
    ASSERT_NE(editor.history.NextUndo(), nullptr);
    // The refused redo of the move has added nothing to the undo side.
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
    // Made from A, X, after add Y was undone, so the step waiting for redo belongs to a list that
    // this edit has left behind.
    editor.Edit({"A", "X", "Z"}, "add Z");
    EXPECT_EQ(editor.history.NextRedo(), nullptr) << "add Y can no longer be redone";
    EXPECT_EQ(editor.history.NextUndo()->what, "add Z");

    editor.list = List({"A", "X"});  // another program removes Z
    // Undoing add Z means taking Z away, and Z is already gone.
    EXPECT_FALSE(editor.Undo());
    // Without this the same refused step would be met at the next undo, and add X below it could
    // not be reached.
    editor.history.DropNextUndo();
    EXPECT_EQ(editor.history.NextUndo()->what, "add X");
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(NamesOf(editor.list), (Names{"A"}));
}
}  // namespace
