// check's findings in the window's words (English, the test prefix's UI language): one line for
// a finding that stands alone, one counted line for a kind that many keys share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "texts/finding_words.h"

namespace {

TEST(FindingWords, EachKindHasItsLine)
{
    const struct {
        const char* what;
        std::vector<Finding> findings;
        std::vector<std::wstring> lines;
    } cases[] = {
        {"a text the code page changes names the entry and the field",
         {{"code-page", "3", "Name", "entry 3, value \"Name\": ..."}},
         {L"entry 3's name holds characters that this computer's code page lacks, so it shows changed and cannot be "
          L"written back as it is"}},
        {"entries past 99 are counted in one line",
         {{"past-limit", "100", "", "..."}, {"past-limit", "101", "", "..."}},
         {L"2 entries lie past the 99 a list holds"}},
        {"one entry past 99", {{"past-limit", "100", "", "..."}}, {L"1 entry lies past the 99 a list holds"}},
        {"a finding without words of its own keeps its message", {{"no-such-kind", "1", "", "the message"}},
         {L"the message"}},
        {"kinds keep their order",
         {{"missing", "2", "", "..."}, {"code-page", "4", "TAG", "..."}},
         {L"entry 2 is missing, so the entries after it cannot be read",
          L"entry 4's TAG holds characters that this computer's code page lacks, so it shows changed and cannot be "
          L"written back as it is"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ProblemsShown(c.findings), c.lines) << c.what;
}

}  // namespace
