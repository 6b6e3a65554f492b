// The window's languages: every language file has every string, menu item and dialog of
// English, with the same placeholders; the user's UI language picks the file; counts take the
// language's plural form. Plain resources of this program (it links the language files), no window.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/edit_history.h"
#include "core/edit_refusal.h"
#include "core/edit_reversal.h"
#include "texts/action_words.h"
#include "texts/history_words.h"
#include "texts/refusal_words.h"
#include "texts/ui_text.h"
#include "window/resource_ids.h"

namespace {
// Whole ids, language and sublanguage together: 0x0407 here and 0x0411 for Japanese below. The
// failure messages print languages in hex, so these are the numbers to look for there.
constexpr LANGID kGerman = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);
constexpr LANGID kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);

// The text as UTF-8, for the narrow streams of the failure messages.
std::string Narrow(const std::wstring& text)
{
    // With a length of -1 the terminating zero is counted too: "é" gives 3, two bytes and the
    // zero. The second call needs room for that zero, and pop_back then takes it off.
    std::string out(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), static_cast<int>(out.size()), nullptr, nullptr);
    out.pop_back();
    return out;
}

// Windows calls this once for each language it finds. The last argument is the vector's address
// that Languages passed in, and returning FALSE would end the enumeration after the first
// language.
BOOL CALLBACK AddLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR found)
{
    reinterpret_cast<std::vector<LANGID>*>(found)->push_back(language);
    return TRUE;
}

// A language counts as shipped when the main menu exists in it, so a file that lacks that menu is
// passed over by each loop over this list.
std::vector<LANGID> Languages()
{
    std::vector<LANGID> languages;
    EnumResourceLanguagesW(GetModuleHandleW(nullptr), RT_MENU, MAKEINTRESOURCEW(IDR_MAIN_MENU), AddLanguage,
                           reinterpret_cast<LONG_PTR>(&languages));
    return languages;
}

// The digits of %1 to %9 as a set: order and repeats don't count, since a translation may move or
// repeat a placeholder. "%2 of %1, %2" gives {1, 2}.
std::set<wchar_t> Placeholders(const std::wstring& text)
{
    std::set<wchar_t> found;
    // Written as i + 1 < size, not i < size - 1, which would wrap around for an empty text. A % at
    // the very end has no digit after it and is left out.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'%') continue;
        if (text[i + 1] >= L'1' && text[i + 1] <= L'9') found.insert(text[i + 1]);
        // Steps over the character after the %, so that "%%1" is read as a percent sign followed
        // by a plain 1, not as %1.
        ++i;  // %% too
    }
    return found;
}

// The strings in two forms, for one and for other counts: the form for one may leave the count out.
const std::set<UINT> kCountForms = {IDS_ENTRY_COUNT, IDS_CLOSE_WAITING, IDS_DROPPED,
                                    IDS_NOT_TEXT_BYTES, IDS_DELETED_KEYS, IDS_PROBLEMS, IDS_MORE_CHANGES, IDS_FIND_COUNT,
                                    IDS_FINDING_BEYOND, IDS_FINDING_FOREIGN_KEY, IDS_FINDING_LIST_VALUE,
                                    IDS_FINDING_STOPPED_REPAIR, IDS_AND_AFTER, IDS_DELETED_PAST_LIMIT, IDS_DROPPED_NEW,
                                    IDS_KEY_OTHER_COUNT, IDS_KEY_IN_THE_WAY_WORDS, IDS_ADDED_BEFORE, IDS_FAIL_TOO_MANY};

// Gathers the ids through all submenus by calling itself. As a set it ignores the order of the
// items and the submenu they sit in; separators have the id 0 and are left out.
std::set<UINT> CommandsOf(HMENU menu)
{
    std::set<UINT> commands;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            std::set<UINT> inner = CommandsOf(sub);
            commands.insert(inner.begin(), inner.end());
        } else if (UINT id = GetMenuItemID(menu, i); id != 0 && id != UINT(-1)) {
            commands.insert(id);
        }
    }
    return commands;
}

// A menu that isn't found gives the empty set, the same as a menu without commands, so two missing
// menus would compare equal.
std::set<UINT> MenuCommands(LANGID language, UINT id)
{
    HRSRC found = FindResourceExW(GetModuleHandleW(nullptr), RT_MENU, MAKEINTRESOURCEW(id), language);
    if (!found) return {};
    HMENU menu = LoadMenuIndirectW(LockResource(LoadResource(GetModuleHandleW(nullptr), found)));
    std::set<UINT> commands = CommandsOf(menu);
    // The menu belongs to no window, so nothing else would free it. Its submenus go with it, which
    // is why the ids are collected first.
    DestroyMenu(menu);
    return commands;
}

// The other tests loop over whatever Languages finds and would pass with a language file left out
// of the build; this one fails then.
TEST(Languages, EnglishGermanAndJapaneseAreShipped)
{
    std::vector<LANGID> languages = Languages();
    for (LANGID wanted : {kEnglish, kGerman, kJapanese})
        EXPECT_NE(std::find(languages.begin(), languages.end(), wanted), languages.end()) << std::hex << wanted;
}

TEST(Languages, EachHasEveryStringWithEnglishsPlaceholders)
{
    for (LANGID language : Languages()) {
        for (UINT id = 1; id <= IDS_LAST; ++id) {
            std::wstring english = TextIn(kEnglish, id), own = TextIn(language, id);
            // TextIn gives the English text for a string the language lacks, so equal placeholders
            // alone would hide a gap; HasOwnText tells the two apart. English is the yardstick, so
            // a gap there ends the test.
            ASSERT_TRUE(HasOwnText(kEnglish, id)) << "English lacks string " << id;
            EXPECT_TRUE(HasOwnText(language, id)) << std::hex << language << std::dec << " lacks string " << id;
            std::set<wchar_t> wanted = Placeholders(english), given = Placeholders(own);
            if (kCountForms.count(id)) {  // the form for one may name the count, or leave it out
                // Put into both sets, %1 can no longer make a difference, while the others still
                // do: {2} against {1, 2} becomes equal, but {1} against {1, 2} still fails.
                wanted.insert(L'1');
                given.insert(L'1');
            }
            EXPECT_EQ(given, wanted) << std::hex << language << std::dec << " string " << id << ": \"" << Narrow(own)
                                     << "\" for \"" << Narrow(english) << "\"";
        }
    }
}

TEST(Languages, EachHasEveryMenuCommandAndDialog)
{
    for (LANGID language : Languages()) {
        for (UINT menu : {IDR_MAIN_MENU, IDR_CONTEXT_MENU})
            EXPECT_EQ(MenuCommands(language, menu), MenuCommands(kEnglish, menu))
                << std::hex << language << std::dec << " menu " << menu;
        // Only the presence of each dialog is compared, not its controls.
        for (UINT dialog : {IDD_ENTRY, IDD_HELP})
            EXPECT_TRUE(FindResourceExW(GetModuleHandleW(nullptr), RT_DIALOG, MAKEINTRESOURCEW(dialog), language))
                << std::hex << language << std::dec << " dialog " << dialog;
    }
    // Without this, a main menu found in no language would pass the comparison above as empty
    // against empty.
    EXPECT_FALSE(MenuCommands(kEnglish, IDR_MAIN_MENU).empty());
}

// Each language quotes in its own marks (English “”, German „“, Japanese 「」), never in the
// typewriter's ", so that a sentence holding a quoted name inside a quoted edit keeps one style.
TEST(Languages, EachStringQuotesInTheLanguagesOwnMarks)
{
    for (LANGID language : Languages())
        for (UINT id = 1; id <= IDS_LAST; ++id)
            EXPECT_EQ(TextIn(language, id).find(L'"'), std::wstring::npos)
                << std::hex << language << std::dec << " string " << id << ": " << Narrow(TextIn(language, id));
}

// The sentences that put names into other sentences quote them as the window does everywhere.
TEST(Languages, TheSentencesAboutEditsQuoteInOneStyle)
{
    // Two states of one entry that differ in the tag alone, so that the sentences about a changed
    // entry have a difference to tell.
    FavoEntry charlie;
    charlie.number = 3;
    charlie.name = "Charlie";
    FavoEntry tagged = charlie;
    tagged.tag = "x";
    // Already a sentence with a quoted name in it; it goes into several of the sentences below,
    // which gives the quote within a quote.
    const std::wstring remove = Text(IDS_WHAT_REMOVE, {EntryWords(charlie)});
    HistoryStep step;
    step.command = "remove";
    step.subject = {"Charlie"};
    // One change that carries a single name and one that carries two, so both forms are put into
    // the sentences.
    const std::vector<ListChange> since = {{ListChange::Kind::removed, "Bravo", std::nullopt},
                                           {ListChange::Kind::renamed, "Echo", "Delta"}};
    TakeBackRefusal apart;
    apart.kind = TakeBackRefusal::Kind::neighboursApart;
    apart.entry = charlie;
    apart.before = tagged;
    apart.since = since;
    EditRefusal gone;
    gone.kind = RefusalKind::entryGone;
    gone.list = "main";
    gone.name = "Charlie";
    const std::wstring sentences[] = {
        TakenBackText(step, false, since),
        TakeBackRefusedText(apart),
        RefusalText(gone),
        ChangedMeanwhileText(remove, charlie, tagged),
        EditedMeanwhileText(charlie, tagged),
        TakenAwayText(Text(IDS_WHAT_RENAME, {EntryWords(charlie)}), remove),
        Text(IDS_OTHERS_WAIT, {remove}),
        Text(IDS_LOCK_HELD_EDIT, {remove, L"Lock: free"}),
        Text(IDS_WHAT_ADD, {L"Charlie"}),
    };
    for (const std::wstring& sentence : sentences) {
        EXPECT_EQ(sentence.find(L'"'), std::wstring::npos) << Narrow(sentence);
        // A sentence that quotes nothing would pass the check above, so the curly mark has to be
        // there too.
        EXPECT_NE(sentence.find(L"\u201c"), std::wstring::npos) << Narrow(sentence);
    }
}

TEST(Languages, TheUsersUiLanguagePicksTheFileElseOneOfItsLanguageElseEnglish)
{
    // The cases go from an exact match, through another sublanguage (Swiss German 0x0807 to German
    // 0x0407), to languages with no file, and last to the neutral id 0; the latter two fall to
    // English.
    const struct {
        LANGID wanted, shown;
    } cases[] = {
        {kEnglish, kEnglish},
        {kGerman, kGerman},
        {kJapanese, kJapanese},
        {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_SWISS), kGerman},
        {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_AUSTRIAN), kGerman},
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK), kEnglish},
        {MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), kEnglish},
        {MAKELANGID(LANG_GREEK, SUBLANG_DEFAULT), kEnglish},
        {LANG_NEUTRAL, kEnglish},
    };
    for (const auto& c : cases) EXPECT_EQ(ResourceLanguage(c.wanted), c.shown) << std::hex << c.wanted;
    // A language the program lacks speaks English, string by string.
    EXPECT_EQ(TextIn(MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), IDS_TITLE), L"Favorites Organizer");
    // Shows that the English title for French is a fallback, not what TextIn gives for every
    // language.
    EXPECT_EQ(TextIn(kGerman, IDS_TITLE), L"Favoriten-Organizer");
}

// In English and German only a count of exactly one takes the singular: 0 and 21 take the plural.
// Japanese has the same form for 1 and 5.
TEST(Languages, CountsTakeTheLanguagesPluralForm)
{
    const struct {
        LANGID language;
        size_t count;
        const wchar_t* shown;
    } cases[] = {
        {kEnglish, 1, L"1 entry"},   {kEnglish, 0, L"0 entries"},  {kEnglish, 2, L"2 entries"},
        {kEnglish, 21, L"21 entries"}, {kGerman, 1, L"1 Eintrag"}, {kGerman, 2, L"2 Einträge"},
        {kGerman, 0, L"0 Einträge"}, {kJapanese, 1, L"1 件"},     {kJapanese, 5, L"5 件"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountTextIn(c.language, IDS_ENTRY_COUNT, c.count), c.shown) << std::hex << c.language << std::dec << " " << c.count;
    // The count chooses the form and is also shown, while the type name comes in as a further
    // argument and stays untranslated.
    EXPECT_EQ(CountTextIn(kEnglish, IDS_NOT_TEXT_BYTES, 1, {L"REG_BINARY"}), L"(not text: REG_BINARY, 1 byte)");
    EXPECT_EQ(CountTextIn(kGerman, IDS_NOT_TEXT_BYTES, 3, {L"REG_BINARY"}), L"(kein Text: REG_BINARY, 3 Bytes)");
}

// Arguments are found by number, not by position in the text. A number without an argument becomes
// nothing, which leaves the leading space in " is not given"; %% becomes one percent sign, and a
// lone % at the end stays.
TEST(Languages, PlaceholdersGoWhereTheTranslationPutsThem)
{
    const struct {
        const wchar_t* text;
        const wchar_t* shown;
    } cases[] = {
        {L"%1 from %2", L"one from two"},
        {L"%2 から %1", L"two から one"},
        {L"100%% of %1", L"100% of one"},
        {L"%3 is not given", L" is not given"},
        {L"ends in %", L"ends in %"},
        {L"%1%1", L"oneone"},
    };
    for (const auto& c : cases) EXPECT_EQ(Substituted(c.text, {L"one", L"two"}), c.shown) << Narrow(c.text);
}
}  // namespace
