// The organizer's edits of several entries, its view's filter and order, its clipboard texts
// and the URLs it opens: plain functions, checked with plain lists and no window.
#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <string>
#include <vector>

#include "texts/action_words.h"
#include "core/entry_text.h"
#include "core/failure.h"
#include "core/utf8.h"
#include "controls/drop_place.h"
#include "texts/empty_list_text.h"
#include "system/entry_opener.h"
#include "texts/history_words.h"
#include "core/edit_refusal.h"
#include "core/list_changes.h"
#include "edits/seen_entry.h"
#include "window/shown_rows.h"
#include "texts/text_cuts.h"
#include "controls/tip_text.h"
#include "texts/title_cut.h"

namespace {
const ListRef kMain = ListRefOf(1);

// The kind of refusal of a change; `failed` when it was not refused.
RefusalKind RefusalOf(const std::function<void()>& change)
{
    try {
        change();
    } catch (const EditRefused& refused) {
        return refused.refusal.kind;
    }
    return RefusalKind::failed;
}
using Names = std::vector<std::string>;

std::vector<FavoEntry> ListOf(const Names& names)
{
    std::vector<FavoEntry> entries;
    for (const std::string& name : names) {
        FavoEntry entry;
        entry.number = static_cast<long>(entries.size() + 1);
        entry.name = name;
        entries.push_back(entry);
    }
    return entries;
}

Names NamesOf(const std::vector<FavoEntry>& entries)
{
    Names names;
    for (const FavoEntry& entry : entries) names.push_back(entry.name.value_or("(none)"));
    return names;
}

// The entries at `rows` of `list` as the window picked them.
std::vector<PickedEntry> Pick(const std::vector<FavoEntry>& list, const std::vector<int>& rows)
{
    std::vector<PickedEntry> picked;
    for (int row : rows) picked.push_back({row, list[static_cast<size_t>(row)]});
    return picked;
}

void ExpectNumbered(const std::vector<FavoEntry>& entries)
{
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].number, static_cast<long>(i + 1)) << i;
}

struct ShiftCase {
    std::vector<int> rows;
    int by;
    Names after;
    std::vector<int> selected;
};

// The rows a change selects.
std::vector<int> Selected(const ChangedList& changed)
{
    std::vector<int> rows;
    if (changed.select >= 0) rows.push_back(changed.select);
    rows.insert(rows.end(), changed.selectMore.begin(), changed.selectMore.end());
    return rows;
}

TEST(SelectionChanges, ShiftMovesTheSelectionOneRowAsABlock)
{
    const std::vector<ShiftCase> cases = {
        {{1}, -1, {"B", "A", "C", "D", "E"}, {0}},
        {{1, 2}, -1, {"B", "C", "A", "D", "E"}, {0, 1}},
        {{1, 3}, -1, {"B", "A", "D", "C", "E"}, {0, 2}},  // each passes the one above it
        {{1, 2}, 1, {"A", "D", "B", "C", "E"}, {2, 3}},
        {{0, 2}, 1, {"B", "A", "D", "C", "E"}, {1, 3}},
        {{0, 4}, 1, {}, {}},  // the last one cannot go down: refused
        {{0, 2}, -1, {}, {}},
    };
    std::vector<FavoEntry> list = ListOf({"A", "B", "C", "D", "E"});
    for (const ShiftCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rows " << c.rows.front() << ".. by " << c.by);
        if (c.after.empty()) {
            EXPECT_THROW(WithEntriesShifted(list, Pick(list, c.rows), c.by, kMain), EditRefused);
            continue;
        }
        ChangedList changed = WithEntriesShifted(list, Pick(list, c.rows), c.by, kMain);
        EXPECT_EQ(NamesOf(changed.entries), c.after);
        EXPECT_EQ(Selected(changed), c.selected);
        ExpectNumbered(changed.entries);
    }
}

struct MoveCase {
    std::vector<int> rows;
    int to;
    Names after;
    int select;
};

TEST(SelectionChanges, MoveToPutsTheSelectionInOrderAtTheRow)
{
    const std::vector<MoveCase> cases = {
        {{0}, 2, {"B", "C", "A", "D"}, 2},  // as one entry dragged onto the third
        {{3}, 0, {"D", "A", "B", "C"}, 0},
        {{0, 2}, 1, {"B", "A", "C", "D"}, 1},
        {{1, 3}, 0, {"B", "D", "A", "C"}, 0},
        {{0, 1}, 9, {"C", "D", "A", "B"}, 2},  // past the end: at the end
    };
    std::vector<FavoEntry> list = ListOf({"A", "B", "C", "D"});
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "to " << c.to);
        ChangedList changed = WithEntriesMovedTo(list, Pick(list, c.rows), c.to, kMain);
        EXPECT_EQ(NamesOf(changed.entries), c.after);
        EXPECT_EQ(changed.select, c.select);
        EXPECT_EQ(Selected(changed).size(), c.rows.size());
        ExpectNumbered(changed.entries);
    }
}

TEST(SelectionChanges, RemovalFindsEachPickedEntryAgainOrRefusesAll)
{
    std::vector<FavoEntry> list = ListOf({"A", "Twin", "B", "Twin", "C"});
    std::vector<PickedEntry> twins = Pick(list, {1, 3});
    ChangedList changed = WithoutEntries(list, twins, kMain);
    EXPECT_EQ(NamesOf(changed.entries), (Names{"A", "B", "C"})) << "two equal entries picked are two entries";
    EXPECT_EQ(changed.select, 1);
    ExpectNumbered(changed.entries);

    // Another program added one at the top since: the picked ones are found where they went.
    std::vector<FavoEntry> moved = ListOf({"New", "A", "Twin", "B", "Twin", "C"});
    EXPECT_EQ(NamesOf(WithoutEntries(moved, Pick(list, {0, 4}), kMain).entries), (Names{"New", "Twin", "B", "Twin"}));

    // And removed one of them: nothing is removed, and the message names it.
    std::vector<FavoEntry> gone = ListOf({"A", "Twin", "C"});
    try {
        WithoutEntries(gone, Pick(list, {0, 2}), kMain);
        ADD_FAILURE() << "removed though B is gone";
    } catch (const EditRefused& refused) {
        EXPECT_EQ(refused.refusal.kind, RefusalKind::entryGone);
        EXPECT_EQ(refused.refusal.name, "B") << "names the entry that is gone";
    }
    EXPECT_THROW(WithoutEntries(gone, Pick(list, {1, 3}), kMain), EditRefused) << "only one Twin is left";
}

TEST(SelectionChanges, InsertedEntriesGoAtTheRowInTheirOrder)
{
    std::vector<FavoEntry> list = ListOf({"A", "B"});
    std::vector<FavoEntry> added = ListOf({"X", "Y"});
    const struct {
        int at;
        Names after;
        int select;
    } cases[] = {
        {0, {"X", "Y", "A", "B"}, 0},
        {1, {"A", "X", "Y", "B"}, 1},
        {2, {"A", "B", "X", "Y"}, 2},
        {7, {"A", "B", "X", "Y"}, 2},
    };
    for (const auto& c : cases) {
        ChangedList changed = WithEntriesInserted(list, added, c.at);
        EXPECT_EQ(NamesOf(changed.entries), c.after) << c.at;
        EXPECT_EQ(Selected(changed), (std::vector<int>{c.select, c.select + 1})) << c.at;
        ExpectNumbered(changed.entries);
    }
}

FavoEntry Entry(const char* name, std::optional<std::string> url, std::optional<std::string> tag = std::nullopt)
{
    FavoEntry entry;
    entry.name = name;
    entry.url = std::move(url);
    entry.tag = std::move(tag);
    return entry;
}

TEST(SelectionChanges, SortedByOrdersByTheTextWithNoTextLastAndKeepsTies)
{
    std::vector<FavoEntry> list = {Entry("b", "x", "1"), Entry("C", std::nullopt, "1"), Entry("a", "", "2"),
                                   Entry("B", "y", "1"), Entry("é", "z")};
    for (size_t i = 0; i < list.size(); ++i) list[i].number = static_cast<long>(i + 1);
    const struct {
        EntryKey key;
        bool descending;
        Names after;
    } cases[] = {
        {EntryKey::name, false, {"a", "b", "B", "C", "é"}},  // case aside; the tie keeps its order
        {EntryKey::name, true, {"é", "C", "b", "B", "a"}},
        {EntryKey::url, false, {"a", "b", "B", "é", "C"}},   // the empty text first, no text last
        {EntryKey::tag, false, {"b", "C", "B", "a", "é"}},
        {EntryKey::number, true, {"é", "B", "a", "C", "b"}},
    };
    for (const auto& c : cases) {
        ChangedList changed = SortedBy(list, c.key, c.descending);
        EXPECT_EQ(NamesOf(changed.entries), c.after) << static_cast<int>(c.key) << " " << c.descending;
        ExpectNumbered(changed.entries);
    }
}

// Long enough for a sort that is not stable to show it: equal TAGs keep the list's order.
TEST(SelectionChanges, SortedByKeepsTheOrderOfEqualTextsInALongList)
{
    std::vector<FavoEntry> list;
    for (int i = 0; i < 60; ++i) {
        FavoEntry entry = Entry(std::to_string(i).c_str(), std::nullopt, std::string(1, static_cast<char>('a' + i % 3)));
        entry.number = i + 1;
        list.push_back(entry);
    }
    Names expected;
    for (int tag = 0; tag < 3; ++tag)
        for (int i = tag; i < 60; i += 3) expected.push_back(std::to_string(i));
    EXPECT_EQ(NamesOf(SortedBy(list, EntryKey::tag, false).entries), expected);
}

// An entry the user chose, looked for again in the list read under the lock.
TEST(SeenEntry, AnEntryChangedInPlaceIsToldFromOneGoneAndWhatWasTypedGoesOverIt)
{
    const std::vector<FavoEntry> shown = {Entry("A", std::nullopt), Entry("B", "u"), Entry("C", std::nullopt)};
    FavoEntry tagged = shown[1];
    tagged.tag = "x";
    FavoEntry other = shown[0];
    other.url = "v";
    struct Case {
        const char* what;
        std::vector<FavoEntry> now;
        bool changedInPlace;
    } cases[] = {
        {"as shown", shown, false},
        {"its TAG set", {shown[0], tagged, shown[2]}, true},
        {"another entry changed too", {other, tagged, shown[2]}, false},
        {"an entry added", {shown[0], tagged, shown[2], Entry("D", std::nullopt)}, false},
        {"an entry removed", {shown[0], tagged}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<FavoEntry> now = ChangedInPlace(shown, c.now, 1);
        EXPECT_EQ(now.has_value(), c.changedInPlace);
        if (c.changedInPlace) {
            EXPECT_EQ(now, tagged);
            EXPECT_EQ(RefusalOf([&] { WithShownEntryReplaced(c.now, shown, shown[1], 1, Entry("B2", "u"), kMain); }),
                      RefusalKind::entryChanged);
        }
    }
    EXPECT_EQ(RefusalOf([&] { WithShownEntryReplaced({shown[0], shown[2]}, shown, shown[1], 1, Entry("B2", "u"), kMain); }),
              RefusalKind::entryGone) << "gone: refused as before";
    EXPECT_EQ(WithShownEntryReplaced(shown, shown, shown[1], 1, Entry("B2", "u"), kMain).entries[1].name, "B2");

    FavoEntry typed = shown[1];
    typed.url = std::nullopt;  // the box cleared
    typed.name = "B2";
    FavoEntry merged = TypedOverNow(shown[1], typed, tagged);
    EXPECT_EQ(merged.name, "B2");
    EXPECT_EQ(merged.url, std::nullopt) << "what was typed";
    EXPECT_EQ(merged.tag, "x") << "what another program changed, and the user did not";

    EXPECT_TRUE(TookAway(shown, {shown[0], shown[2]}, shown[1]));
    EXPECT_TRUE(TookAway(shown, {shown[0], tagged, shown[2]}, shown[1])) << "changed is taken away too";
    EXPECT_FALSE(TookAway(shown, {shown[1], shown[0], shown[2]}, shown[1])) << "moved is still there";
    EXPECT_FALSE(TookAway({shown[0]}, {}, shown[1])) << "it was not there to take";
}

TEST(ShownRows, TheFilterMatchesAnyTextWhateverTheCaseAndNeverNoText)
{
    std::vector<FavoEntry> list = {Entry("Alpha", "https://Example.org"), Entry("Beta", std::nullopt, "Café"),
                                   Entry("Gamma", "", "work"), Entry("CAFÉ menu", std::nullopt)};
    for (size_t i = 0; i < list.size(); ++i) list[i].number = static_cast<long>(i + 1);
    const struct {
        std::wstring filter;
        std::vector<int> positions;
    } cases[] = {
        {L"", {0, 1, 2, 3}},
        {L"example", {0}},       // in the URL
        {L"café", {1, 3}},       // in the TAG and the Name, other case, non-ASCII
        {L"A", {0, 1, 2, 3}},
        {L"no text", {}},        // what the window shows for no text is not a text
        {L"work", {2}},
        {L"zzz", {}},
    };
    for (const auto& c : cases) {
        ShownRows shown = RowsToShow(list, c.filter, ViewOrder{});
        EXPECT_EQ(shown.positions, c.positions) << std::string(c.filter.begin(), c.filter.end());
        ASSERT_EQ(shown.entries.size(), shown.positions.size());
        for (size_t i = 0; i < shown.entries.size(); ++i)
            EXPECT_EQ(shown.entries[i], list[static_cast<size_t>(shown.positions[i])]);
    }
}

TEST(ShownRows, AHeaderClickSortsTheViewAndASecondReversesIt)
{
    std::vector<FavoEntry> list = ListOf({"b", "c", "a"});
    ViewOrder order;
    EXPECT_TRUE(order.InListOrder());
    order = ClickedOrder(order, EntryKey::name);
    EXPECT_EQ(RowsToShow(list, L"", order).positions, (std::vector<int>{2, 0, 1}));
    order = ClickedOrder(order, EntryKey::name);
    EXPECT_TRUE(order.descending);
    ShownRows shown = RowsToShow(list, L"", order);
    EXPECT_EQ(shown.positions, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(RowOfPosition(shown, 2), 2);
    EXPECT_EQ(RowOfPosition(shown, 1), 0);
    EXPECT_EQ(RowOfPosition(RowsToShow(list, L"c", order), 0), -1) << "hidden by the filter";
    order = ClickedOrder(order, EntryKey::tag);
    EXPECT_FALSE(order.descending) << "another column starts ascending";
    EXPECT_FALSE(order.InListOrder());
}

TEST(ClipboardText, EntriesGoOutAsTabbedLinesAndComeBackAsJsonOrNames)
{
    FavoEntry full = Entry("Tab\there", "http://u", "");
    full.path = "line\r\nbreak";
    EXPECT_EQ(EntriesToTabText({full, Entry("B", std::nullopt)}), "Tab here\t\tline  break\thttp://u\t\r\nB\t\t\t\t\r\n");

    const struct {
        std::string pasted;
        Names names;
    } cases[] = {
        {"One\r\nTwo\r\n", {"One", "Two"}},
        {"One\n\n   \nTwo", {"One", "Two"}},                 // blank lines are no entries
        {"  spaced  \r\n", {"  spaced  "}},                  // a name as it is
        {"[{\"name\": \"J\", \"url\": \"http://j\"}]", {"J"}},  // favo's JSON form
        {"\r\n  [{\"name\": \"K\"}]", {"K"}},
        {"{draft} notes\r\n", {"{draft} notes"}},         // braces that are not JSON
        {"A\t\t\thttp://a\t\r\nB\t\t\t\t\r\n", {"A", "B"}},  // the window's own text copy
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(NamesOf(EntriesFromPastedText(c.pasted, "the clipboard")), c.names) << c.pasted;
    std::vector<FavoEntry> json = EntriesFromPastedText("[{\"name\": \"J\", \"url\": \"http://j\", \"tag\": null}]", "x");
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(json[0].url, std::optional<std::string>("http://j"));
    EXPECT_EQ(json[0].tag, std::nullopt);
    for (const char* broken : {"[{\"name\": 1}]", "[{\"nome\": \"x\"}]", "[{\"name\": \"x\"}", "{\"foo\": [1,2]}",
                               " {\"name\": \"x\"}", "a\tb\tc\td\te\tf", "One\n\tpath only"})
        EXPECT_THROW(EntriesFromPastedText(broken, "the clipboard"), CoreFailure) << broken;

    // Copied as text, pasted into another program and copied from there, the rows come back
    // with their texts in their fields.
    FavoEntry web = Entry("Web", "https://w.example/", "news");
    web.cabiPath = "C1";
    web.path = "C:\\web";
    const std::vector<FavoEntry> rows = {web, Entry("Plain", std::nullopt)};
    std::vector<FavoEntry> back = EntriesFromPastedText(EntriesToTabText(rows), "the clipboard");
    ASSERT_EQ(back.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        for (const EntryField& field : kEntryFields)
            EXPECT_EQ(back[i].*field.text, rows[i].*field.text) << "entry " << i + 1 << " " << field.valueName;
}

TEST(EntryOpener, OnlyWebAndMailAddressesAreOpenedAsUrls)
{
    const struct {
        const wchar_t* url;
        bool opened;
    } cases[] = {
        {L"http://example.org", true},  {L"HTTPS://example.org/a?b", true}, {L"ftp://files.example.org", true},
        {L"mailto:someone@example.org", true}, {L"http://", false},           {L"C:\\Windows\\notepad.exe", false},
        {L"notepad", false},            {L"file:///C:/x.exe", false},          {L"javascript:alert(1)", false},
        {L" http://example.org", false}, {L"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.opened) << std::wstring(c.url).size();
}

// What the shell is given is one address: nothing in it can end the browser's argument or
// start another, and what a URL may hold is left alone.
TEST(EntryOpener, WhatAUrlMayNotHoldIsPercentEncoded)
{
    const struct {
        const wchar_t* url;
        const wchar_t* escaped;
    } cases[] = {
        {L"https://example.org/a?b=1&c=%41#top", L"https://example.org/a?b=1&c=%41#top"},
        {L"https://ok.example/&calc.exe", L"https://ok.example/&calc.exe"},
        {L"https://example.org/\" --disable-web-security \"x", L"https://example.org/%22%20--disable-web-security%20%22x"},
        {L"https://example.org/a\r\nb\tc", L"https://example.org/a%0D%0Ab%09c"},
        {L"https://example.org/ --new-window", L"https://example.org/%20--new-window"},
        {L"http://a.example/<>\\^`{|}", L"http://a.example/%3C%3E%5C%5E%60%7B%7C%7D"},
        {L"http://a.example/100%", L"http://a.example/100%25"},
        {L"http://a.example/%zz%4", L"http://a.example/%25zz%254"},
        {L"http://caf\u00e9.example/\u0416", L"http://caf%C3%A9.example/%D0%96"},
        {L"mailto:someone@example.org?subject=Hi there", L"mailto:someone@example.org?subject=Hi%20there"},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapedUrl(c.url), c.escaped) << Utf8FromWide(c.url);
}
// The hover text fits what a tooltip keeps, with a line for every field: short fields whole,
// long ones cut with "…" and sharing the room.
TEST(OrganizerTip, EveryFieldKeepsItsLineWithinWhatATooltipKeeps)
{
    const std::wstring longRun(2000, L'x');
    const struct {
        const char* what;
        std::vector<TipField> fields;
        size_t total;
    } cases[] = {
        {"short texts", {{L"Name", L"A"}, {L"URL", L"http://a"}, {L"TAG", L""}}, kTipChars},
        {"one long text", {{L"Name", L"A"}, {L"URL", longRun}, {L"TAG", L"t"}}, kTipChars},
        {"three long texts", {{L"Name", L"A"}, {L"CabiPath", longRun}, {L"Path", longRun}, {L"URL", longRun}, {L"TAG", L"t"}},
         kTipChars},
        {"less room than the titles", {{L"Name", L"A"}, {L"URL", longRun}}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring tip = TipOfFields(c.fields, c.total);
        size_t fixed = 0;
        for (const TipField& field : c.fields) fixed += field.title.size() + 4;
        EXPECT_LE(tip.size(), std::max(c.total, fixed));
        size_t at = 0;
        for (const TipField& field : c.fields) {
            std::wstring start = (at ? L"\r\n" : L"") + field.title + L": ";
            size_t found = tip.find(start, at);
            ASSERT_NE(found, std::wstring::npos) << "no line for " << std::string(field.title.begin(), field.title.end());
            at = found + start.size();
            if (field.text.size() < 100 && c.total == kTipChars) EXPECT_EQ(tip.compare(at, field.text.size(), field.text), 0) << "a short text is cut";
        }
    }
    std::wstring three = TipOfFields(cases[2].fields);
    EXPECT_EQ(std::count(three.begin(), three.end(), L'\u2026'), 3) << "each long text is cut with an ellipsis";
    EXPECT_EQ(TipOfFields(cases[1].fields), L"Name: A\r\nURL: " + TipLines(longRun) + L"\r\nTAG: t")
        << "one long text fits cut at the field's length";
}

// A tip's text is broken and cut between characters, never inside a surrogate pair or before
// an accent that belongs to the letter.
TEST(OrganizerTip, LinesBreakAndCutBetweenCharacters)
{
    const std::wstring face = L"\U0001F600";   // two UTF-16 units
    const std::wstring accented = L"e\u0301";  // e and a combining acute
    const struct {
        const char* what;
        std::wstring text;
        size_t lineChars, fieldChars;
    } cases[] = {
        {"a pair at a line's end", std::wstring(79, L'x') + face + face, 80, 640},
        {"an accent at a line's end", std::wstring(79, L'x') + accented + L"yyy", 80, 640},
        {"a pair at the cut", std::wstring(9, L'x') + face + L"yyy", 80, 10},
        {"an accent at the cut", std::wstring(9, L'x') + accented + L"yyy", 80, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring lines = TipLines(c.text, c.lineChars, c.fieldChars);
        for (size_t at = lines.find(L'\n'); at != std::wstring::npos; at = lines.find(L'\n', at + 1))
            EXPECT_TRUE(MayCutBefore(lines.substr(0, at - 1) + lines.substr(at + 1), at - 1)) << "a line break at " << at;
        size_t ellipsis = lines.find(L'\u2026');
        if (c.fieldChars < c.text.size()) {
            ASSERT_NE(ellipsis, std::wstring::npos);
            EXPECT_TRUE(MayCutBefore(c.text, ellipsis)) << "cut at " << ellipsis;
            EXPECT_EQ(lines.compare(0, ellipsis, c.text, 0, ellipsis), 0);
        }
    }
}

// The Undo and Redo items and the status bar after them name the edit from its step's own
// record: its command and what it acted on.
TEST(HistoryWords, TheItemsAndTheStatusNameWhatIsTakenBack)
{
    const std::string longName = "A name far too long to show whole in a menu";
    const std::string wide = "\xe6\x9d\xb1\xe4\xba\xac\xe9\x83\xbd\xe5\x8d\x83\xe4\xbb\xa3\xe7\x94\xb0\xe5\x8c\xba"
                             "\xe4\xb8\xb8\xe3\x81\xae\xe5\x86\x85\xe4\xb8\x80\xe4\xb8\x81\xe7\x9b\xae\xe3\x81\xae"
                             "\xe4\xba\x8b\xe5\x8b\x99\xe6\x89\x80";  // 17 wide characters: 34 columns
    const struct {
        const char* command;
        std::vector<std::optional<std::string>> subject;
        const wchar_t* undo;  // the Undo item; the Redo item is the same with Redo and Ctrl+Y
        const wchar_t* undone;
    } cases[] = {
        {"remove", {"Charlie"}, L"&Undo Remove \u201cCharlie\u201d\tCtrl+Z", L"Undone: remove of \u201cCharlie\u201d. "},
        {"add", {"Echo"}, L"&Undo Add \u201cEcho\u201d\tCtrl+Z", L"Undone: add of \u201cEcho\u201d. "},
        {"move", {"A", "B", "C"}, L"&Undo Move 3 entries\tCtrl+Z", L"Undone: move of 3 entries. "},
        {"sort", {}, L"&Undo Sort the list\tCtrl+Z", L"Undone: sort of the list. "},
        {"import --replace", {"favorites.json"}, L"&Undo Import \u201cfavorites.json\u201d\tCtrl+Z",
         L"Undone: import of \u201cfavorites.json\u201d. "},
        {"rename", {std::nullopt}, L"&Undo Rename (no text)\tCtrl+Z", L"Undone: rename of (no text). "},
        // A "&" would underline the next letter; a tab would push the rest into the keys' column.
        {"edit", {"Tom & Jerry\tand\r\nco"}, L"&Undo Edit \u201cTom && Jerry and  co\u201d\tCtrl+Z",
         L"Undone: edit of \u201cTom & Jerry and  co\u201d. "},
        {"paste", {longName}, L"&Undo Paste \u201cA name far too long to show who\u2026\u201d\tCtrl+Z",
         L"Undone: paste of \u201cA name far too long to show who\u2026\u201d. "},
        {"copy", {wide}, L"&Undo Copy \u201c\u6771\u4eac\u90fd\u5343\u4ee3\u7530\u533a\u4e38\u306e\u5185\u4e00\u4e01"
                         L"\u76ee\u306e\u4e8b\u2026\u201d\tCtrl+Z", nullptr},
        // 30 columns, then a character of two (a pair of UTF-16 units), which is left out whole.
        {"remove", {"An emoji lies right at the cut\xf0\x9f\x98\x80\xf0\x9f\x98\x80"},
         L"&Undo Remove \u201cAn emoji lies right at the cut\u2026\u201d\tCtrl+Z", nullptr},
        {"remove", {"An emoji lies right at the cu\xf0\x9f\x98\x80\xf0\x9f\x98\x80"},
         L"&Undo Remove \u201cAn emoji lies right at the cu\U0001F600\u2026\u201d\tCtrl+Z", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        HistoryStep step;
        step.command = c.command;
        step.subject = c.subject;
        EXPECT_EQ(UndoItemText(&step), c.undo);
        std::wstring redo = std::wstring(L"&Redo") + (c.undo + 5);
        redo.replace(redo.size() - 1, 1, L"Y");
        EXPECT_EQ(RedoItemText(&step), redo);
        if (c.undone) EXPECT_EQ(TakenBackText(step, false, {}), c.undone);
    }
    EXPECT_EQ(UndoItemText(nullptr), L"&Undo\tCtrl+Z");
    EXPECT_EQ(RedoItemText(nullptr), L"&Redo\tCtrl+Y");
    HistoryStep step;
    step.command = "add";
    step.subject = {"Echo"};
    EXPECT_EQ(TakenBackText(step, true, {{ListChange::Kind::removed, "Bravo"}, {ListChange::Kind::added, "Delta"}}),
              L"Redone: add of \u201cEcho\u201d, keeping what another program did since (removed \u201cBravo\u201d and added "
              L"\u201cDelta\u201d). ");
    // However much another program changed, the sentence names three and counts the rest.
    const std::vector<ListChange> four = {{ListChange::Kind::added, "1"}, {ListChange::Kind::added, "2"},
                                          {ListChange::Kind::added, "3"}, {ListChange::Kind::added, "4"}};
    EXPECT_EQ(TakenBackText(step, false, four),
              L"Undone: add of \u201cEcho\u201d, keeping what another program did since (added \u201c1\u201d, added \u201c2\u201d, "
              L"added \u201c3\u201d and 1 more change). ");
    std::vector<ListChange> many(15, {ListChange::Kind::added, "x"});
    EXPECT_NE(TakenBackText(step, false, many).find(L" and 12 more changes). "), std::wstring::npos);
}

// Why an undo was refused, in words, from the core's facts.
TEST(HistoryWords, ARefusedUndoSaysWhyFromItsFacts)
{
    FavoEntry bravo, delta, echo;
    bravo.name = "Bravo", delta.name = "Delta", echo.name = "Echo";
    std::vector<ListChange> renamed = {{ListChange::Kind::renamed, "Bruno", "Bravo"}};
    std::vector<ListChange> moved = {{ListChange::Kind::added, "Golf"}, {ListChange::Kind::moved, "Echo"},
                                     {ListChange::Kind::removed, "Foxtrot"}};
    struct {
        TakeBackRefusal refusal;
        const wchar_t* words;
    } cases[] = {
        {{TakeBackRefusal::Kind::entryGone, bravo, true, 1, {}, {}, renamed},
         L"the entry \u201cBravo\u201d, which it moved, is no longer in the list as the edit left it: another program has "
         L"renamed \u201cBravo\u201d to \u201cBruno\u201d since, and taking the edit back would undo that"},
        {{TakeBackRefusal::Kind::entryChanged, bravo, false, 1, {}, {}, {{ListChange::Kind::changed, "Bravo"}}},
         L"the entry \u201cBravo\u201d, which it wrote, is no longer in the list as the edit left it: another program has "
         L"changed \u201cBravo\u201d since, and taking the edit back would undo that"},
        {{TakeBackRefusal::Kind::neighboursApart, bravo, false, 1, delta, echo, moved},
         L"the entry \u201cBravo\u201d has no clear place to go back to: it was between \u201cDelta\u201d and \u201cEcho\u201d, which are "
         L"no longer next to each other: another program has added \u201cGolf\u201d, moved \u201cEcho\u201d and removed "
         L"\u201cFoxtrot\u201d since"},
        {{TakeBackRefusal::Kind::neighboursGone, bravo, false, 3, delta, echo, {}},
         L"the entry \u201cBravo\u201d and the 2 after it have no clear place to go back to: they were between \u201cDelta\u201d "
         L"and \u201cEcho\u201d, which are both gone"},
    };
    for (const auto& c : cases) EXPECT_EQ(TakeBackRefusedText(c.refusal), c.words);
    // After another program replaced the whole list: five changes named, the rest counted.
    TakeBackRefusal replaced{TakeBackRefusal::Kind::entryGone, bravo, false, 1, {}, {},
                             std::vector<ListChange>(95, {ListChange::Kind::added, "x"})};
    std::wstring words = TakeBackRefusedText(replaced);
    EXPECT_NE(words.find(L"added \u201cx\u201d, added \u201cx\u201d, added \u201cx\u201d, added \u201cx\u201d, added \u201cx\u201d and 90 more changes since"),
              std::wstring::npos) << Utf8FromWide(words);
    EXPECT_LT(words.size(), 300u);
}

TEST(ActionWords, TheStatusSaysWhatWasDoneAndToHowMany)
{
    using Subject = std::vector<std::optional<std::string>>;
    EXPECT_EQ(DoneText(IDS_COPIED_TO_CLIPBOARD, Subject{"Alpha"}), L"Copied \u201cAlpha\u201d to the clipboard. ");
    EXPECT_EQ(DoneText(IDS_COPIED_TO_LIST, Subject{"A", "B", "C"}, L"other"), L"Copied 3 entries to the other list. ");
    EXPECT_EQ(DoneText(IDS_PASTED, Subject{"A", "B"}), L"Pasted 2 entries. ");
    EXPECT_EQ(ImportedText(12, L"favorites.json", false), L"Imported 12 entries from favorites.json. ");
    EXPECT_EQ(ImportedText(1, L"one.json", false), L"Imported 1 entry from one.json. ");
    EXPECT_EQ(ImportedText(0, L"empty.json", true), L"Replaced the list with no entries from empty.json. ");
    EXPECT_EQ(ExportedText(12, L"favorites.json"), L"Exported 12 entries to favorites.json. ");
    EXPECT_EQ(ExportedText(1, L"a file name much longer than a status bar shows.json"),
              L"Exported 1 entry to a file name much longer than a \u2026. ");
    const struct {
        const wchar_t* path;
        const wchar_t* name;
    } paths[] = {{L"C:\\Users\\me\\favorites.json", L"favorites.json"}, {L"Z:/tmp/x.json", L"x.json"},
                 {L"plain.json", L"plain.json"}, {L"C:\\folder\\", L""}};
    for (const auto& c : paths) EXPECT_EQ(FileNameOf(c.path), c.name);
}

// The line shown while rows are dragged lies where WithEntriesMovedTo puts them: right below
// the entry that ends above them (above the first when none does), and none where the move
// changes nothing. Every selection of a five-entry list, moved to every row.
TEST(DropPlace, TheMarkLiesWhereTheMoveLandsTheRows)
{
    const std::vector<FavoEntry> list = ListOf({"A", "B", "C", "D", "E"});
    ShownRows all = RowsToShow(list, L"", ViewOrder{});
    for (unsigned mask = 1; mask < 32; ++mask) {
        std::vector<int> rows;
        for (int row = 0; row < 5; ++row)
            if (mask & (1u << row)) rows.push_back(row);
        for (int to = 0; to < 5; ++to) {
            SCOPED_TRACE(::testing::Message() << "rows " << mask << " to " << to);
            Names after = NamesOf(WithEntriesMovedTo(list, Pick(list, rows), to, kMain).entries);
            int mark = DropMarkRow(all, list.size(), rows, to);
            if (after == NamesOf(list)) {
                EXPECT_EQ(mark, -1);
                continue;
            }
            // Right below the entry just above the moved block in the result (the names are
            // one letter each, so the row of a name is its letter's); above the first entry that
            // stays when the block comes first.
            auto first = std::find(after.begin(), after.end(), std::string(1, static_cast<char>('A' + rows.front())));
            int expected = 0;
            if (first != after.begin())
                expected = (first - 1)->front() - 'A' + 1;
            else
                while (mask & (1u << expected)) ++expected;
            std::string shown;
            for (const std::string& name : after) shown += name;
            EXPECT_EQ(mark, expected) << shown;
        }
    }
}

// Where rows let go over a row go, and where the line is in a view that the filter narrows.
TEST(DropPlace, RowsGoToTheListPositionOfTheRowTheyAreLetGoOver)
{
    const std::vector<FavoEntry> list = ListOf({"A", "B", "C", "D"});
    ShownRows narrowed;  // B hidden
    narrowed.positions = {0, 2, 3};
    narrowed.entries = {list[0], list[2], list[3]};
    const struct {
        int from, over;  // shown rows; over -1: below the last row
        int to;          // list position; -1: no move
        int mark;        // shown row
    } cases[] = {
        {0, 2, 3, 3},    // A onto D: below the last row
        {2, 1, 2, 1},    // D onto C: above C
        {2, 0, 0, 0},    // D onto A: above A, the first
        {1, -1, 3, 3},   // C below the rows: to the end
        {1, 1, -1, -1},  // onto itself: nothing
        {2, -1, 3, -1},  // the last below the rows: nothing changes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.from << " over " << c.over);
        int to = DropPosition(narrowed, list.size(), c.from, c.over);
        EXPECT_EQ(to, c.to);
        if (to >= 0) EXPECT_EQ(DropMarkRow(narrowed, list.size(), {narrowed.positions[static_cast<size_t>(c.from)]}, to), c.mark);
    }
    EXPECT_EQ(DropPosition(ShownRows{}, 0, 0, -1), -1) << "an empty list";
}

// A caption `room` units wide, each UTF-16 unit one unit (the "…" too).
std::wstring CutTo(const std::wstring& name, size_t room)
{
    return TitleCutToFit({L"Edit entry 2 (\"", name, L"\")"}, [room](const std::wstring& title) { return title.size() <= room; });
}

TEST(TitleCut, TheNameLosesItsEndButNeverHalfACharacter)
{
    // "Edit entry 2 ("" and "")" take 17 of the room.
    const struct {
        const wchar_t* name;
        size_t room;
        const wchar_t* title;
    } cases[] = {
        {L"Alpha", 40, L"Edit entry 2 (\"Alpha\")"},
        {L"abcdefghij", 27, L"Edit entry 2 (\"abcdefghij\")"},  // exactly fits
        {L"abcdefghijk", 27, L"Edit entry 2 (\"abcdefghi\u2026\")"},
        {L"", 10, L"Edit entry 2 (\"\")"},
        {L"abcdefghijk", 10, L"Edit entry 2 (\"\u2026\")"},  // not even a letter fits
        // A surrogate pair at the cut goes whole or not at all.
        {L"abcdefgh\U0001F600xyz", 27, L"Edit entry 2 (\"abcdefgh\u2026\")"},
        {L"abcdefgh\U0001F600xyz", 28, L"Edit entry 2 (\"abcdefgh\U0001F600\u2026\")"},
        {L"\U0001D49C\U0001D49C\U0001D49C\U0001D49C\U0001D49C\U0001D49C", 23,
         L"Edit entry 2 (\"\U0001D49C\U0001D49C\u2026\")"},
        // An accent stays with its letter, a joined emoji with the one it joins, a skin tone
        // and a variation selector with theirs.
        {L"abcdefgie\u0301zzz", 27, L"Edit entry 2 (\"abcdefgi\u2026\")"},
        {L"abcdefgie\u0301zzz", 28, L"Edit entry 2 (\"abcdefgie\u0301\u2026\")"},
        {L"abcdefg\U0001F468\u200D\U0001F469xyz", 27, L"Edit entry 2 (\"abcdefg\u2026\")"},
        {L"abcdefg\U0001F468\u200D\U0001F469xyz", 29, L"Edit entry 2 (\"abcdefg\u2026\")"},
        {L"abcdefg\U0001F468\u200D\U0001F469xyz", 30, L"Edit entry 2 (\"abcdefg\U0001F468\u200D\U0001F469\u2026\")"},
        {L"abcdefg\U0001F44D\U0001F3FDxyz", 28, L"Edit entry 2 (\"abcdefg\u2026\")"},
        {L"abcdefgh\u2764\uFE0Fxyz", 27, L"Edit entry 2 (\"abcdefgh\u2026\")"},
    };
    for (const auto& c : cases) {
        std::wstring title = CutTo(c.name, c.room);
        EXPECT_EQ(title, c.title) << Utf8FromWide(c.name) << " in " << c.room;
        EXPECT_LE(title.size(), std::max<size_t>(c.room, 18)) << Utf8FromWide(c.name);
    }
    // A name of thousands of characters is cut like a short one.
    EXPECT_EQ(CutTo(std::wstring(5000, L'x'), 60), L"Edit entry 2 (\"" + std::wstring(42, L'x') + L"\u2026\")");
}

TEST(EmptyListText, SaysWhyNoRowIsShown)
{
    const struct {
        size_t entries, rows;
        const wchar_t* filter;
        bool needsRepair;
        const wchar_t* says;  // "" for nothing
    } cases[] = {
        {0, 0, L"", false, L"Choose Edit > Add (Ctrl+N) to add the first entry"},
        {0, 0, L"wiki", false, L"Choose Edit > Add (Ctrl+N) to add the first entry"},
        {4, 0, L"wiki", false, L"No entry holds \u201cwiki\u201d. Press Esc in the filter box"},
        {4, 0, L"wiki", true, L"No entry holds \u201cwiki\u201d"},
        {0, 0, L"", true, L"the bar above says what is wrong"},
        {4, 2, L"wiki", false, L""},
        {4, 4, L"", false, L""},
    };
    for (const auto& c : cases) {
        std::wstring said = EmptyListText(c.entries, c.rows, c.filter, c.needsRepair);
        if (*c.says == 0)
            EXPECT_EQ(said, L"") << c.entries << " entries, " << c.rows << " rows";
        else
            EXPECT_NE(said.find(c.says), std::wstring::npos) << Utf8FromWide(said);
    }
}
}  // namespace

