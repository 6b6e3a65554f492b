// Which code page texts are stored and read in.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "favo_test_support.h"

namespace {

constexpr wchar_t kText[] = L"\u0416\u00e9";  // Cyrillic Zhe, Latin e acute
constexpr LCID kRussian = 0x0419;             // ANSI code page 1251
constexpr LCID kJapanese = 0x0411;            // 932
constexpr LCID kHindi = 0x0439;               // no ANSI code page of its own

std::string Entry(int number)
{
    return std::string(kMainListPath) + "\\" + std::to_string(number);
}

// Adds kText as entry `expectedNumber` from a fresh thread running in the given locale.
void AddFromThreadInLocale(LCID locale, LONG expectedNumber)
{
    LONG result = 0, number = 0;
    std::thread([&] {
        SetThreadLocale(locale);
        OwnedRecord record;
        SetText(record->Name, kText);
        result = AddFavoData(FAVO_LIST_MAIN, record.get());
        number = record->Number.lVal;
    }).join();
    ASSERT_EQ(result, 1);
    ASSERT_EQ(number, expectedNumber);
}

class CodePages : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetFavoState();
        ASSERT_EQ(GetACP(), 1252u) << "these cases assume the 1252 system code page";
    }
    void TearDown() override
    {
        RawDeleteTree(kAppDefaults);
        ResetFavoState();
    }
    static constexpr char kAppDefaults[] = "Software\\Wine\\AppDefaults\\codepage_writer.exe";
};

TEST_F(CodePages, EachThreadWritesInItsOwnLocalesCodePage)
{
    ASSERT_EQ(LockFavoData(), 1);
    AddFromThreadInLocale(kRussian, 1);
    AddFromThreadInLocale(kJapanese, 2);
    AddFromThreadInLocale(kHindi, 3);
    EXPECT_EQ(RawGetValue(Entry(1), "Name"), SzValue("\xc6" "e"));        // 1251, e acute best fit
    EXPECT_EQ(RawGetValue(Entry(2), "Name"), SzValue("\x84\x47" "e"));    // 932
    EXPECT_EQ(RawGetValue(Entry(3), "Name"), SzValue("\xd0\x96\xc3\xa9"));  // the thread's own (UTF-8)
}

TEST_F(CodePages, ReadingUsesTheSystemCodePageWhateverTheThread)
{
    RawSetValue(Entry(1), "Name", REG_SZ, std::string("\xc6" "e\0", 3));
    std::optional<std::wstring> read;
    std::thread([&] {
        SetThreadLocale(kRussian);  // 0xC6 would be Zhe in 1251
        OwnedRecord record;
        record->Number.lVal = 1;
        if (GetFavoData(FAVO_LIST_MAIN, record.get())) read = TextOf(record->Name);
    }).join();
    EXPECT_EQ(read, std::wstring(L"\u00c6e"));  // AE ligature, as 1252 has it
}

// Windows 9x and NT 4 are 32-bit systems: a 64-bit program only ever meets NT 5 or later.
#ifndef _WIN64
TEST_F(CodePages, OlderSystemsWriteInTheLocalesDefaultCodePage)
{
    RawSetValue(kAppDefaults, "Version", REG_SZ, std::string("win98\0", 6));
    wchar_t line[512];
    wsprintfW(line, L"\"%ls\\codepage_writer.exe\" %x %x", ProgramDir().c_str(), kRussian, kHindi);
    ASSERT_EQ(RunAndWait(line), 410u) << "expected 9x at version 4 and both adds to succeed";
    EXPECT_EQ(RawGetValue(Entry(1), "Name"), SzValue("\xc6" "e"));
    // No default ANSI code page in the locale: the system's is used.
    EXPECT_EQ(RawGetValue(Entry(2), "Name"), SzValue("?\xe9"));
}
#endif

TEST_F(CodePages, TheSameProgramOnNtUsesTheThreadCodePage)
{
    wchar_t line[512];
    wsprintfW(line, L"\"%ls\\codepage_writer.exe\" %x", ProgramDir().c_str(), kHindi);
    ASSERT_EQ(RunAndWait(line) % 100, 20u) << "expected NT and the add to succeed";
    EXPECT_EQ(RawGetValue(Entry(1), "Name"), SzValue("\xd0\x96\xc3\xa9"));
}

TEST_F(CodePages, EveryVersionTakesTheRuleOfItsPlatformAndVersion)
{
    // Hindi has no ANSI code page of its own, which tells the rules apart: the locale's
    // default falls back to the system's 1252 (no Zhe there), the thread's is UTF-8.
    const std::string localeDefault = "?\xe9", threadCodePage = "\xd0\x96\xc3\xa9";
    const struct {
        const char* version;
        DWORD platform;  // 1 = 9x, 2 = NT
        DWORD major;
        const std::string& stored;
    } versions[] = {
#ifndef _WIN64
        {"win95", 1, 4, localeDefault},
        {"win98", 1, 4, localeDefault},
        {"winme", 1, 4, localeDefault},
        {"nt40", 2, 4, localeDefault},  // NT, but before 5.0
#endif
        {"win2k", 2, 5, threadCodePage},
        {"winxp", 2, 5, threadCodePage},
        {"win7", 2, 6, threadCodePage},
        {"win10", 2, 6, threadCodePage},  // 6.2: a program without a manifest is told Windows 8
    };
    wchar_t line[512];
    wsprintfW(line, L"\"%ls\\codepage_writer.exe\" %x", ProgramDir().c_str(), kHindi);
    for (const auto& v : versions) {
        ResetFavoState();
        RawSetValue(kAppDefaults, "Version", REG_SZ, std::string(v.version) + '\0');
        EXPECT_EQ(RunAndWait(line), v.major * 100 + v.platform * 10) << v.version << ": version, platform, add";
        EXPECT_EQ(RawGetValue(Entry(1), "Name"), SzValue(v.stored)) << v.version;
    }
}

}  // namespace
