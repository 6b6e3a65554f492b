// favo list's table in a console's columns, not in characters: run once under code page 932
// (LANG=ja_JP.UTF-8), where Japanese texts take two columns a character, and once under
// 1251 (LANG=ru_RU.UTF-8), where Cyrillic ones take one, each test of its code page.
// The texts go into the registry through the library in the test's own code page, and favo
// reads them back in the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "favo_lists.h"

namespace {

struct TableCase {
    const char* what;
    std::vector<Texts> entries;
    std::string table;  // favo list main, exactly
};

void ExpectTables(UINT codePage, const char* locale, const std::vector<TableCase>& cases)
{
    ASSERT_EQ(GetACP(), codePage) << "these cases need Windows code page " << codePage << ": run the test with "
                                  << "LANG=" << locale << " and LC_ALL unset or the same, with that locale "
                                  << "generated (scripts/bootstrap.sh does)";
    for (const TableCase& c : cases) {
        ResetFavoState();
        AddDirect(FAVO_LIST_MAIN, c.entries);
        FavoRun run = RunFavo(L"list main");
        EXPECT_EQ(run.code, 0u) << c.what << ": " << run.err;
        EXPECT_EQ(run.out, c.table) << c.what;
    }
}

class FavoTableWidth : public FavoTest {};

// The columns line up in a monospaced font: in this file's source, too.
TEST_F(FavoTableWidth, UnderCodePage932WideCharactersTakeTwoColumns)
{
    const std::wstring kanji45(45, L'漢');
    const std::wstring aThenKanji = L"a" + kanji45;
    ExpectTables(932, "ja_JP.UTF-8", {
        {"the TAG column starts where the header's does",
         {{L"東京タワー", nullptr, L"C:\\x", nullptr, L"t"}, {L"Tokyo", nullptr, L"C:\\y", nullptr, L"u"}},
         "#  Name        CabiPath  Path  URL  TAG\n"
         "1  東京タワー            C:\\x       t\n"
         "2  Tokyo                 C:\\y       u\n"},
        {"halfwidth katakana take one column, fullwidth letters two",
         {{L"ｶﾀｶﾅ", L"ＡＢ"}, {L"カタカナ", L"AB"}},
         "#  Name      CabiPath  Path  URL  TAG\n"
         "1  ｶﾀｶﾅ      ＡＢ\n"
         "2  カタカナ  AB\n"},
        {"a long cell is cut at 40 columns; a character that would straddle the cut is left out",
         {{kanji45.c_str(), nullptr, nullptr, nullptr, L"t"}, {aThenKanji.c_str(), nullptr, nullptr, nullptr, L"u"}},
         "#  Name                                      CabiPath  Path  URL  TAG\n"
         "1  漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢…                        t\n"
         "2  a漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢…                       u\n"},
    });
}

TEST_F(FavoTableWidth, UnderCodePage1251CyrillicTakesOneColumn)
{
    const std::wstring cyrillic45(45, L'Ж');
    ExpectTables(1251, "ru_RU.UTF-8", {
        {"the TAG column starts where the header's does",
         {{L"Жёлтый", nullptr, L"C:\\Папка", nullptr, L"т"}, {L"Yellow", nullptr, L"C:\\y", nullptr, L"u"}},
         "#  Name    CabiPath  Path      URL  TAG\n"
         "1  Жёлтый            C:\\Папка       т\n"
         "2  Yellow            C:\\y           u\n"},
        {"a long cell is cut at 40 columns",
         {{cyrillic45.c_str(), nullptr, nullptr, nullptr, L"t"}},
         "#  Name                                      CabiPath  Path  URL  TAG\n"
         "1  ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ…                       t\n"},
    });
}

}  // namespace
