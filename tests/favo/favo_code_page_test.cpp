// Texts that another program stored in characters the reader's code page lacks: a Unicode
// program's "Ж" read under 1252, "Café" written under 1252 and read under 932, 1253 or 1251.
// check names each one (code-page, exit 6), list, show and export warn of it, and every edit
// that would write it again keeps its stored bytes or refuses before any change, naming the
// entry and the value. Run once under each code page (Wine takes the ANSI code page from the
// Linux locale), with the x86 favo and, with FAVO_TEST_ARCH=x64, the x64 one.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "favo_lists.h"
#include "favo_tree.h"

namespace {

constexpr DWORD kExitTextsNotKept = 6;

struct StoredText {
    const wchar_t* text;           // as the registry keeps it, written with the wide call
    const char* character;         // the character a code page may lack, UTF-8
    std::set<UINT> heldBy;         // the code pages of these runs that give it back as stored
};

const StoredText kTexts[] = {
    {L"Ж", "Ж", {1251, 932}},          // a Unicode program's Cyrillic
    {L"Café", "é", {1252}},            // written under 1252
    {L"Ωmega", "Ω", {1253, 932}},      // written under 1253
};

// Entry 1 holds the text as its Name, entry 2 a text every code page holds: both as the
// registry keeps them, written as a Unicode program writes them.
void StoreList(const std::string& list, const wchar_t* name)
{
    for (const auto& [key, text] : {std::pair{"\\1", name}, std::pair{"\\2", L"Plain"}}) {
        HKEY entry = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, WidePath(list + key).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                                  &entry, nullptr), ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExW(entry, L"Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                 static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t))), ERROR_SUCCESS);
        RegCloseKey(entry);
    }
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class FavoCodePage : public FavoTest {};

TEST_F(FavoCodePage, TextsTheCodePageCannotGiveBackAreNamedAndKeptOrRefused)
{
    const UINT codePage = GetACP();
    ASSERT_TRUE(codePage == 1252 || codePage == 1251 || codePage == 1253 || codePage == 932)
        << "run with LANG=en_US.UTF-8, ru_RU.UTF-8, el_GR.UTF-8 or ja_JP.UTF-8 (scripts/bootstrap.sh generates them)";
    FavoRun version = RunFavo(L"--version");
    ASSERT_EQ(version.code, 0u) << Utf8(FavoUnderTest());
    EXPECT_EQ(Has(version.out, "\\x64\\"), Environment(L"FAVO_TEST_ARCH") == "x64") << "the favo of that build runs:\n"
                                                                                 << version.out;
    for (const StoredText& c : kTexts) {
        const bool held = c.heldBy.count(codePage) > 0;
        const std::string what = Utf8(c.text) + " under code page " + std::to_string(codePage);
        ResetFavoState();
        StoreList(kOtherListPath, c.text);
        const Tree stored = ListTree(kOtherListPath);
        const std::string named = "entry 1, value \"Name\": \"" + std::string(c.character) + "\"";

        FavoRun check = RunFavo(L"check other --json");
        EXPECT_EQ(check.code, held ? 0u : kExitTextsNotKept) << what << ": " << check.out << check.err;
        json report = json::parse(check.out, nullptr, false);
        if (!held && report.is_object() && report["findings"].size() == 1) {
            EXPECT_EQ(report["findings"][0]["kind"], "code-page") << what;
            EXPECT_EQ(report["findings"][0]["key"], "1") << what;
            EXPECT_EQ(report["findings"][0]["value"], "Name") << what;
            EXPECT_TRUE(Has(report["findings"][0]["message"], named)) << what << ": " << check.out;
        }

        // The readers show what the library gives, and say on standard error that it differs.
        for (const wchar_t* reader : {L"list other", L"list other --json", L"show other 1", L"export other"}) {
            FavoRun read = RunFavo(reader);
            EXPECT_EQ(read.code, 0u) << what << ", " << Utf8(reader) << ": " << read.err;
            EXPECT_EQ(Has(read.err, "warning: " + named), !held) << what << ", " << Utf8(reader) << ": " << read.err;
        }
        FavoRun plain = RunFavo(L"show other 2");
        EXPECT_EQ(plain.err, "") << what << ": show warns only of its own entry";

        // Each edit that writes entry 1 again keeps its bytes, or refuses before any change.
        for (const wchar_t* edit : {L"set other 2 --tag t", L"move other 1 2", L"copy other main --replace",
                                    L"copy other main"}) {
            ResetFavoState();
            StoreList(kOtherListPath, c.text);
            std::string before = Everything();
            FavoRun run = RunFavo(edit);
            const std::string where = what + ", " + Utf8(edit);
            if (!held) {
                EXPECT_EQ(run.code, static_cast<DWORD>(kExitUsage)) << where << ": " << run.out << run.err;
                EXPECT_TRUE(Has(run.err, named)) << where << ": names the entry, the value and the character\n"
                                                 << run.err;
                EXPECT_EQ(Everything(), before) << where << ": nothing changed";
                continue;
            }
            EXPECT_EQ(run.code, 0u) << where << ": " << run.err;
            bool moved = wcsncmp(edit, L"move", 4) == 0;
            bool copied = wcsncmp(edit, L"copy", 4) == 0;
            Tree now = ListTree(copied ? kMainListPath : kOtherListPath);
            EXPECT_EQ(now.keys[moved ? L"2" : L"1"].values[L"Name"], stored.keys.at(L"1").values.at(L"Name"))
                << where << ": the stored bytes are kept";
        }

        // Replacing the text, or removing its entry, writes nothing of it back.
        const struct {
            const wchar_t* command;
            const char* first;  // entry 1's Name afterwards
        } mends[] = {{L"set other 1 --name Zhe", "Zhe"}, {L"remove other 1", "Plain"}};
        for (const auto& mend : mends) {
            ResetFavoState();
            StoreList(kOtherListPath, c.text);
            FavoRun run = RunFavo(mend.command);
            EXPECT_EQ(run.code, 0u) << what << ", " << Utf8(mend.command) << ": " << run.err;
            EXPECT_EQ(RunFavo(L"check other").code, 0u) << what << ", " << Utf8(mend.command);
            EXPECT_EQ(ListJson(L"other")[0]["name"], mend.first) << what << ", " << Utf8(mend.command);
        }
    }
}

}  // namespace
