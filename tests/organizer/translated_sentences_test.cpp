// The window's sentences about edits in a translated window: every refusal of the core's edit
// call, every reason an Undo or Redo is refused, the changes of another program an Undo kept,
// and what repair deleted or dropped come from the window's language, none from English
// literals. Run under LANG=de_DE.UTF-8 and ja_JP.UTF-8 (organizer_languages_de, _ja); the
// facts handed in (names, numbers, file names) hold no English words, so an English word in a
// sentence is one the window or the core wrote.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_history.h"
#include "core/edit_refusal.h"
#include "core/edit_reversal.h"
#include "core/list_registry.h"
#include "core/list_repair.h"
#include "edits/list_edits.h"
#include "texts/codepage_words.h"
#include "texts/failure_words.h"
#include "texts/history_words.h"
#include "texts/list_repair_words.h"
#include "texts/refusal_words.h"
#include "texts/ui_text.h"

namespace {
std::string Narrow(const std::wstring& text)
{
    std::string out(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), static_cast<int>(out.size()), nullptr, nullptr);
    out.pop_back();
    return out;
}

// Words of the English sentences that no German or Japanese one holds.
const wchar_t* const kEnglishWords[] = {
    L" the ",  L"The ",    L"the ",     L"was not", L"was left", L" were ",  L"Nothing", L"nothing", L" program",
    L"entry ", L" and ",   L"between ", L"added ",  L"removed", L"changed", L"moved ",  L"renamed",
    L"Deleted", L"Dropped", L"written", L" it ",    L" its ",   L"its ",    L"Repair was", L" more",  L"undo ",   L"redo ",
    L"added",   L" set ",  L" key",   L"library", L"wrote",   L"reads ",  L"holds ",  L"deleted", L"value",
    L"code page", L"stored", L"dropped", L"new entry", L" ends ",
    // Windows' own words for its errors, as Wine gives them in English
    L"not found", L"denied", L"violation", L"Disk", L"Invalid", L"Key", L"rror",
};

void ExpectTranslated(const std::wstring& text, const std::string& what)
{
    EXPECT_FALSE(text.empty()) << what;
    for (const wchar_t* word : kEnglishWords)
        EXPECT_EQ(text.find(word), std::wstring::npos) << what << " holds the English \"" << Narrow(word) << "\": " << Narrow(text);
}

FavoEntry Entry(long number, const char* name, const char* tag)
{
    FavoEntry entry;
    entry.number = number;
    entry.name = name;
    entry.tag = tag;
    return entry;
}

TEST(Translated, TheWindowSpeaksAnotherLanguageThanEnglish)
{
    EXPECT_NE(PRIMARYLANGID(UiLanguage()), LANG_ENGLISH) << "run under LANG=de_DE.UTF-8 or ja_JP.UTF-8";
}

TEST(Translated, EveryRefusalOfTheEditCall)
{
    const struct {
        RefusalKind kind;
        long number;
        const char* name;
        bool putBack, nothingChanged;
    } cases[] = {
        {RefusalKind::lockHeld, 0, "", false, false},
        {RefusalKind::changedSince, 0, "", false, false},
        {RefusalKind::mayBeOverwritten, 4, "", false, false},
        {RefusalKind::changedWhileWriting, 0, "", false, false},
        {RefusalKind::writerInTheWay, -1, "", false, false},
        {RefusalKind::writerInTheWay, 3, "", false, false},
        {RefusalKind::writerInTheWay, 3, "Kilo", false, false},
        {RefusalKind::needsRepair, 0, "", false, false},
        {RefusalKind::stoppedEditMark, 0, "", false, false},
        {RefusalKind::textNotStorable, 0, "", false, false},
        {RefusalKind::noSuchEntry, 7, "", false, false},
        {RefusalKind::noName, 2, "", false, false},
        {RefusalKind::entryGone, 0, "Kilo", false, false},
        {RefusalKind::entryChanged, 1, "Kilo", false, false},
        {RefusalKind::atEnd, -1, "", false, false},
        {RefusalKind::atEnd, 1, "", false, false},
        {RefusalKind::keyInTheWay, 5, "", false, false},
        {RefusalKind::backupGone, 0, "", false, false},
        {RefusalKind::backupUnusable, 0, "", false, false},
        {RefusalKind::failed, 0, "", false, true},
        {RefusalKind::failed, 0, "", true, false},
        {RefusalKind::failed, 0, "", false, false},
    };
    for (const char* list : {"main", "other"}) {
        for (const auto& c : cases) {
            EditRefusal refusal;
            refusal.kind = c.kind;
            refusal.list = list;
            refusal.number = c.number;
            refusal.name = c.name;
            refusal.who = "favo X1";
            refusal.changes = {KeyChange{KeyChange::Kind::added}, KeyChange{KeyChange::Kind::deleted}};
            refusal.backup = "B1.reg";
            refusal.file = "B2.reg";
            refusal.detail = "E_X";
            refusal.putBackDetail = "E_Y";
            refusal.putBack = c.putBack;
            refusal.nothingChanged = c.nothingChanged;
            ExpectTranslated(RefusalText(refusal), "kind " + std::to_string(static_cast<int>(c.kind)) + " " + list);
        }
        EditRefusal full;
        full.kind = RefusalKind::full;
        full.list = list;
        full.count = 98;
        full.added = 3;
        full.limit = 99;
        ExpectTranslated(RefusalText(full), "too many");
        full.limit = 0;
        ExpectTranslated(RefusalText(full), "full");
    }
}

TEST(Translated, AnEntryAnotherProgramChangedMeanwhile)
{
    FavoEntry seen = Entry(2, "Kilo", "T1"), tagged = Entry(2, "Kilo", "T2"), untagged = seen, both = Entry(2, "Lima", "T2");
    untagged.tag.reset();
    for (const FavoEntry* now : {&seen, &tagged, &untagged, &both}) {
        ExpectTranslated(ChangedTextsWords(seen, *now), "changed texts");
        ExpectTranslated(EditedMeanwhileText(seen, *now), "edited meanwhile");
        ExpectTranslated(ChangedMeanwhileText(L"X1", seen, *now), "changed meanwhile");
    }
    ExpectTranslated(TakenAwayText(L"X1", L"X2"), "taken away");
}

TEST(Translated, WhyAnUndoIsRefusedAndWhatItKept)
{
    const std::vector<ListChange> since = {
        {ListChange::Kind::added, "Kilo", std::nullopt},  {ListChange::Kind::removed, "Lima", std::nullopt},
        {ListChange::Kind::changed, "Mike", std::nullopt}, {ListChange::Kind::renamed, "Oscar", "November"},
        {ListChange::Kind::moved, "Papa", std::nullopt},   {ListChange::Kind::added, "Quebec", std::nullopt},
        {ListChange::Kind::added, "Romeo", std::nullopt},
    };
    ExpectTranslated(ChangesText(since, 5), "changes");
    ExpectTranslated(ChangesText({since[0], since[1]}), "two changes");
    for (auto kind : {TakeBackRefusal::Kind::entryGone, TakeBackRefusal::Kind::entryChanged,
                      TakeBackRefusal::Kind::neighboursGone, TakeBackRefusal::Kind::neighboursApart}) {
        for (size_t count : {size_t{1}, size_t{2}, size_t{3}}) {
            for (bool moved : {false, true}) {
                TakeBackRefusal refusal;
                refusal.kind = kind;
                refusal.entry = Entry(3, "Kilo", "T1");
                refusal.count = count;
                refusal.moved = moved;
                refusal.before = Entry(2, "Lima", "T1");
                ExpectTranslated(TakeBackRefusedText(refusal), "take back " + std::to_string(static_cast<int>(kind)));
                refusal.since = since;
                ExpectTranslated(TakeBackRefusedText(refusal), "take back, since");
            }
        }
    }
    HistoryStep step;
    step.command = "remove";
    step.subject = {"Kilo"};
    step.what = "X1";
    for (bool redo : {false, true}) ExpectTranslated(TakenBackText(step, redo, since), "kept");
    for (const char* command : {"undo", "redo"}) ExpectTranslated(TakeBackEdit(step, command).what, command);
}

TEST(Translated, WhatRepairDeletedPastTheLimitOrDropped)
{
    for (size_t count : {size_t{1}, size_t{4}}) {
        RepairReport report;
        report.outcome = RepairOutcome::repaired;
        report.entries = 99;
        report.backup = "C:\\B\\B1.reg";
        for (size_t i = 0; i < count; ++i) report.steps.push_back({kEntriesDeletedPastLimit, "K1"});
        for (size_t i = 0; i < count; ++i) report.steps.push_back({kEntriesDropped, "K2"});
        for (int list : {1, 2}) ExpectTranslated(RepairDoneText(report, list), "repaired " + std::to_string(count));
    }
}
// What a program that ignores the lock changed, each kind of change the core hands over, in the
// refusals that name them; and the adds the library refused, told by their facts.
TEST(Translated, WhatAProgramThatIgnoresTheLockChanged)
{
    using Kind = KeyChange::Kind;
    auto change = [](Kind kind, const char* key, long number) {
        KeyChange c{kind};
        c.key = key;
        c.number = number;
        c.found = "Kilo";
        c.wrote = "Lima";
        c.count = 4;
        c.written = 3;
        return c;
    };
    KeyChange noName = change(Kind::readsOther, "2", 2);
    noName.found.reset();
    KeyChange finding = change(Kind::finding, "", 0);
    finding.finding = {"beyond-count", "7", "", "E_X"};
    const std::vector<KeyChange> changes = {
        change(Kind::keyDeleted, "", 0),    change(Kind::valuesChanged, "", 0), change(Kind::added, "4", 4),
        change(Kind::added, "x1", 0),       change(Kind::changed, "2", 2),      change(Kind::changed, "x1", 0),
        change(Kind::deleted, "3", 3),      change(Kind::deleted, "x1", 0),     change(Kind::valueSet, "", 0),
        change(Kind::readsOther, "2", 2),   noName,                             change(Kind::otherTexts, "2", 2),
        change(Kind::otherCount, "", 0),    finding,
    };
    for (const char* list : {"main", "other"})
        for (size_t i = 0; i < changes.size(); ++i)
            for (RefusalKind kind : {RefusalKind::changedSince, RefusalKind::changedWhileWriting, RefusalKind::failed}) {
                EditRefusal refusal;
                refusal.kind = kind;
                refusal.list = list;
                refusal.backup = "B1.reg";
                refusal.putBackDetail = "E_Y";
                refusal.changes = {changes[i]};
                ExpectTranslated(RefusalText(refusal), "change " + std::to_string(i) + " " + std::to_string(static_cast<int>(kind)));
                refusal.changes.assign(changes.begin(), changes.end());  // the first few, and a count of the rest
                ExpectTranslated(RefusalText(refusal), "changes " + std::to_string(static_cast<int>(kind)));
            }
    for (RefusalKind kind : {RefusalKind::full, RefusalKind::keyInTheWay, RefusalKind::failed})
        for (long added : {0L, 1L, 2L})
            for (bool putBack : {false, true}) {
                EditRefusal refusal;
                refusal.kind = kind;
                refusal.list = "main";
                refusal.addRefused = true;
                refusal.number = 5;
                refusal.count = added == 1 ? 1 : 4;
                refusal.limit = 99;
                refusal.added = added;
                refusal.putBack = putBack;
                refusal.putBackDetail = "E_Y";
                if (putBack) refusal.backup = "B1.reg";
                ExpectTranslated(RefusalText(refusal), "add refused " + std::to_string(static_cast<int>(kind)) + " " +
                                                           std::to_string(added));
            }
}

// Texts the code page cannot hold, and an undo refused, told from the findings and the undo's
// facts rather than the core's lines about them.
TEST(Translated, TextsNotStorableAndAnUndoRefused)
{
    EditRefusal refusal;
    refusal.kind = RefusalKind::textNotStorable;
    refusal.list = "main";
    for (const char* key : {"2", "3", "4", "5"}) refusal.findings.push_back({"code-page", key, "URL", "E_X"});
    ExpectTranslated(RefusalText(refusal), "not storable");
    refusal.findings.resize(1);
    ExpectTranslated(RefusalText(refusal), "not storable, one");
    EditRefusal undo;
    undo.kind = RefusalKind::cannotTakeBack;
    undo.detail = "E_X";
    undo.takeBack = TakeBackRefusal{};
    undo.takeBack->entry = Entry(3, "Kilo", "T1");
    ExpectTranslated(RefusalText(undo), "cannot take back");
}
// The warnings after an edit that stored texts the code page changes: the entry, the field, each
// character and what it becomes, the code pages, a text cut at its NUL.
TEST(Translated, TextsThatWillNotReadBackAsGiven)
{
    std::vector<CharacterChange> many;
    for (int i = 0; i < 14; ++i) many.push_back({std::string(1, static_cast<char>('A' + i)), "?"});
    const struct {
        long number;
        std::vector<CharacterChange> changes;
        bool cutAtNul;
        unsigned readCodePage;
    } cases[] = {
        {2, {{"\xce\xa9", "O"}}, false, 1252},  {2, {{"\xce\xa9", ""}}, false, 1252},
        {0, {{"\xce\xa9", "O"}}, true, 1252},   {3, {}, true, 1252},
        {4, {{"\xce\xa9", "O"}}, false, 932},   {5, many, false, 1252},
    };
    for (const auto& c : cases) {
        TextWarning warning{c.number, "", "URL", c.changes, c.cutAtNul, 1252, c.readCodePage};
        ExpectTranslated(TextWarningText(warning), "warning " + std::to_string(c.number));
    }
}
// The failures the window shows (export, paste, repair stopped, the lock's state, an edit that
// failed) told from the call that failed, with Windows' text for its error in the window's language.
TEST(Translated, FailuresOfWindowsAndTheRegistry)
{
    using Step = FailedCall::Step;
    // The core's own message, which the window shows only for a call it has no words for.
    const char* const kCoreEnglish = "nothing was changed";
    const struct {
        Step step;
        unsigned long error;
        long line, count;
    } cases[] = {
        {Step::readFile, ERROR_FILE_NOT_FOUND, 0, 0},  {Step::readFile, ERROR_SHARING_VIOLATION, 0, 0},
        {Step::writeFile, ERROR_ACCESS_DENIED, 0, 0},  {Step::writeFile, ERROR_DISK_FULL, 0, 0},
        {Step::writeFile, 0x2FFFF, 0, 0},              {Step::isFolder, 0, 0, 0},
        {Step::makeFolder, ERROR_ACCESS_DENIED, 0, 0}, {Step::registry, ERROR_ACCESS_DENIED, 0, 0},
        {Step::registry, ERROR_KEY_DELETED, 0, 0},     {Step::lockProbe, ERROR_INVALID_NAME, 0, 0},
        {Step::pastedLine, 0, 3, 7},                   {Step::pastedLine, 0, 1, 0},
        {Step::pastedJson, 0, 0, 0},                   {Step::badJson, 0, 0, 0},
        {Step::regFile, 0, 0, 0},
        {Step::regFile, 0, 12, 0},                     {Step::tooManyEntries, 0, 99, 120},
        {Step::otherList, 0, 2, 1},                    {Step::otherList, 0, 1, 2},
        {Step::notUtf8, 0, 17, 8},                     {Step::notUtf8, 0, 5, 16},
        {Step::tooLarge, 0, 201326592, 0},             {Step::noLocalAppData, 0, 0, 0},
        {Step::library, 0, 0, 0},                      {Step::library, ERROR_BAD_EXE_FORMAT, 0, 1},
        {Step::library, 0, 0, 2},                      {Step::oleAutomation, 0, 0, 0},
    };
    for (const auto& c : cases) {
        FailedCall call{c.step, "C:\\X1\\B1.json", c.error, c.line, c.count};
        std::string what = "step " + std::to_string(static_cast<int>(c.step)) + " error " + std::to_string(c.error);
        ExpectTranslated(FailureText(CoreFailure(FailureKind::failed, kCoreEnglish, call)), what);
        EditRefusal refusal;
        refusal.kind = RefusalKind::failed;
        refusal.list = "main";
        refusal.backup = "B1.reg";
        refusal.detail = kCoreEnglish;
        refusal.call = call;
        refusal.putBackDetail = kCoreEnglish;
        refusal.putBackCall = call;
        ExpectTranslated(RefusalText(refusal), what + " refused");
        refusal.kind = RefusalKind::full;  // an import or paste of more entries than a list takes
        ExpectTranslated(RefusalText(refusal), what + " full");
    }
    // A registry call names the key among the lists: the list's key, an entry, another key, or its path.
    for (const std::wstring& path : {ListKeyPath(1), ListKeyPath(2) + L"\\3", ListKeyPath(1) + L"\\x1", std::wstring(L"X1\\X2")}) {
        for (unsigned long error : {ERROR_ACCESS_DENIED, ERROR_KEY_DELETED}) {
            FailedCall call{Step::registry, Narrow(path), error};
            ExpectTranslated(FailureText(CoreFailure(FailureKind::failed, kCoreEnglish, call)), "registry " + Narrow(path));
        }
        for (long subkey : {0, 1}) {  // a name holding a line end, which a .reg file cannot carry
            FailedCall call{Step::lineEnd, Narrow(path), 0, 0, subkey};
            ExpectTranslated(FailureText(CoreFailure(FailureKind::badInput, kCoreEnglish, call)), "line end " + Narrow(path));
        }
    }
    // A failure that gives no call but a fact: the file that is no backup, the list past a backup's
    // bounds, the file in the way of the backup folder; shown alone, or as an edit's refusal.
    const struct {
        FailureFact fact;
        const char* subject;
    } facts[] = {
        {FailureFact::notABackup, "C:\\X1\\B1.json"}, {FailureFact::listPastBounds, "main"},
        {FailureFact::listPastBounds, "other"},        {FailureFact::backupFolderTaken, "C:\\X1\\X2"},
    };
    for (const auto& c : facts) {
        std::string what = "fact " + std::to_string(static_cast<int>(c.fact)) + " " + c.subject;
        ExpectTranslated(FailureText(CoreFailure(FailureKind::badInput, kCoreEnglish, c.fact, c.subject)), what);
        EditRefusal refusal;
        refusal.kind = RefusalKind::badInput;
        refusal.list = "main";
        refusal.detail = kCoreEnglish;
        refusal.fact = c.fact;
        refusal.file = c.subject;
        ExpectTranslated(RefusalText(refusal), what + " refused");
        refusal.kind = RefusalKind::failed;
        refusal.nothingChanged = true;
        ExpectTranslated(RefusalText(refusal), what + " failed");
    }
}
}  // namespace
