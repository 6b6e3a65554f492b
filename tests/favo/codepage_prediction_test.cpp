// favo's warning predicts what the library will read back; this holds it against what the
// library really stores and reads, on threads whose locales have different ANSI code pages.
#include <gtest/gtest.h>

#include <optional>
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

// The Name of entry 1 of list main, stored as a wide-character writer stores it.
void StoreWide(const std::wstring& text)
{
    ResetFavoState();
    HKEY key = nullptr;
    std::wstring path = Wide(std::string(kMainListPath) + "\\1");
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr), 0);
    RegSetValueExW(key, L"Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

std::wstring StoredName()
{
    std::wstring path = Wide(std::string(kMainListPath) + "\\1");
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), L"Name", RRF_RT_REG_SZ, nullptr, nullptr, &size)) return L"(none)";
    std::wstring text(size / sizeof(wchar_t), L'\0');
    RegGetValueW(HKEY_CURRENT_USER, path.c_str(), L"Name", RRF_RT_REG_SZ, nullptr, text.data(), &size);
    text.resize(text.find(L'\0'));
    return text;
}

// What a rewrite does with entry 1: the library reads it, clears the list and adds it back.
std::wstring RewrittenByTheLibrary()
{
    OwnedRecord read;
    read->Number.lVal = 1;
    EXPECT_EQ(GetFavoData(FAVO_LIST_MAIN, read.get()), 1);
    std::wstring name = TextOf(read->Name).value_or(L"(null)");
    EXPECT_EQ(LockFavoData(), 1);
    RemoveAllFavoData(FAVO_LIST_MAIN);
    OwnedRecord added;
    SetText(added->Name, name);
    EXPECT_EQ(AddFavoData(FAVO_LIST_MAIN, added.get()), 1);
    UnLockFavoData();
    return StoredName();
}

TEST_F(CodePagePrediction, FindsTheFirstCharacterARewriteWouldChange)
{
    const std::wstring longText(65000, L'a');
    const struct {
        LCID locale;
        std::wstring text;
        const wchar_t* first;  // the first character a rewrite changes; nullptr: none
    } cases[] = {
        {0x0409, longText, nullptr},
        {0x0409, L"Caf\x00e9 \x20ac", nullptr},
        {0x0409, L"\x0416/", L"\x0416"},
        {0x0409, longText + L"\x0416" + longText.substr(0, 10) + L"\x0398", L"\x0416"},
        {0x0409, L"x\xd83d\xde00y", L"\xd83d\xde00"},
        {0x0409, longText + L"\xd83d\xde00", L"\xd83d\xde00"},
        {0x0419, L"abc\x00e9\x0416", L"\x00e9"},  // written in 1251, which has no é
        {0x0411, L"\x65e5\x672c", L"\x65e5"},     // written in 932, read in 1252
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(SetThreadLocale(MAKELCID(c.locale, SORT_DEFAULT)));
        std::string what = "locale " + std::to_string(c.locale) + ", " + std::to_string(c.text.size()) +
                           " characters ending " + Utf8(c.text.substr(c.text.size() > 4 ? c.text.size() - 4 : 0));
        StoreWide(c.text);
        ASSERT_EQ(StoredName(), c.text) << what;
        bool changes = RewrittenByTheLibrary() != c.text;
        EXPECT_EQ(changes, c.first != nullptr) << what;
        std::optional<std::wstring> first = FirstCharacterChangedByRewriting(c.text);
        EXPECT_EQ(first.value_or(L"(none)"), c.first ? c.first : L"(none)") << what;
    }
}

}  // namespace
