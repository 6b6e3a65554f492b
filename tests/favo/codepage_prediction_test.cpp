// favo's warning predicts what the library will read back; this holds it against what the
// library really stores and reads, on threads whose locales have different ANSI code pages.
#include <gtest/gtest.h>

#include <string>

#include "codepage_warning.h"
#include "favo_runner.h"
#include "favo_test_support.h"

namespace {

// Adds the text as the name of a fresh entry on this thread and reads it back.
std::string StoreAndReadBack(const std::string& utf8)
{
    ResetFavoState();
    EXPECT_EQ(LockFavoData(), 1);
    OwnedRecord added;
    SetText(added->Name, Wide(utf8));
    EXPECT_EQ(AddFavoData(FAVO_LIST_MAIN, added.get()), 1);
    UnLockFavoData();
    OwnedRecord read;
    read->Number.lVal = 1;
    EXPECT_EQ(GetFavoData(FAVO_LIST_MAIN, read.get()), 1);
    return Utf8(TextOf(read->Name).value_or(L"(null)"));
}

class CodePagePrediction : public ::testing::Test {
protected:
    void SetUp() override { original_ = GetThreadLocale(); }
    void TearDown() override
    {
        SetThreadLocale(original_);
        ResetFavoState();
    }
    LCID original_ = 0;
};

TEST_F(CodePagePrediction, MatchesWhatTheLibraryReadsBack)
{
    const struct {
        LCID locale;
        unsigned codePage;
    } locales[] = {{0x0409, 1252}, {0x0419, 1251}, {0x0408, 1253}, {0x0411, 932}};
    const char* texts[] = {"Café naïve ½ €", "Жизнь", "Αθήνα", "日本語", "ASCII only", "😀", ""};
    for (const auto& locale : locales) {
        ASSERT_TRUE(SetThreadLocale(MAKELCID(locale.locale, SORT_DEFAULT)));
        EXPECT_EQ(WriteCodePageNumber(), locale.codePage) << "locale " << locale.locale;
        EXPECT_EQ(ReadCodePageNumber(), GetACP());
        for (const char* text : texts) {
            auto change = PredictTextChange(text);
            std::string predicted = change ? change->readBack : text;
            EXPECT_EQ(StoreAndReadBack(text), predicted) << "locale " << locale.locale << ", text " << text;
        }
    }
}

TEST_F(CodePagePrediction, NamesEachChangedCharacterOnce)
{
    ASSERT_TRUE(SetThreadLocale(MAKELCID(0x0419, SORT_DEFAULT)));
    // Written in 1251, read in 1252: Cyrillic survives the write but not the read.
    auto change = PredictTextChange("жж-é");
    ASSERT_TRUE(change);
    ASSERT_EQ(change->changes.size(), 2u);
    EXPECT_EQ(change->changes[0].original, "ж");
    EXPECT_EQ(change->changes[0].readBack, Utf8(std::wstring(1, L'\x00e6')));  // byte 0xE6 in 1252
    EXPECT_EQ(change->changes[1].original, "é");  // 1251 has no é
    EXPECT_FALSE(change->cutAtNul);

    ASSERT_TRUE(SetThreadLocale(MAKELCID(0x0409, SORT_DEFAULT)));
    EXPECT_FALSE(PredictTextChange("Café"));
    auto cut = PredictTextChange(std::string("ab\0cd", 5));
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->cutAtNul);
    EXPECT_EQ(cut->readBack, "ab");
    EXPECT_TRUE(cut->changes.empty());
}

}  // namespace
