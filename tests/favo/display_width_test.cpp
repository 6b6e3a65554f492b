// The columns a text takes in a console: the ranges that favo's table pads and cuts by.
#include <gtest/gtest.h>

#include <string>

#include "display_width.h"

namespace {

// Each row pins one code point to 0, 1 or 2 columns. U+302A lies among wide CJK characters yet
// must give 0, so the check for combining marks has to win over the one for wide ranges.
TEST(DisplayWidth, OfOneCodePoint)
{
    const struct {
        char32_t point;
        size_t columns;
        // Printed when a row fails, since the widths alone would not tell which character was
        // wrong.
        const char* what;
    } cases[] = {
        {U'a', 1, "ASCII"},
        {U'é', 1, "Latin-1"},
        {U'Ж', 1, "Cyrillic"},
        {U'α', 1, "Greek, ambiguous in East Asian legacy settings, narrow here"},
        {U'…', 1, "the ellipsis that ends a cut cell"},
        {U'東', 2, "CJK ideograph"},
        {U'㐀', 2, "CJK extension A, first"},
        {U'\U00020000', 2, "CJK extension B, plane 2"},
        {U'\U0002FFFD', 2, "unassigned in plane 2, wide all the same"},
        {U'タ', 2, "katakana"},
        {U'ｶ', 1, "halfwidth katakana"},
        {U'Ａ', 2, "fullwidth Latin"},
        {U'\u3000', 2, "ideographic space"},
        {U'한', 2, "Hangul syllable"},
        {U'\u1100', 2, "Hangul leading consonant"},
        {U'\u1161', 0, "Hangul vowel joining the syllable before it"},
        {U'\U0001F600', 2, "emoji"},
        {U'\u231A', 2, "watch, an emoji in the BMP"},
        {U'\u0301', 0, "combining acute accent"},
        {U'\u20DD', 0, "combining enclosing circle"},
        {U'\u302A', 0, "ideographic tone mark, wide yet combining"},
        {U'\u200B', 0, "zero width space"},
        {U'\u00AD', 1, "soft hyphen, drawn by terminals"},
        {U'\t', 0, "control"},
        {U'\u0085', 0, "C1 control"},
        {U'\U0010FFFF', 1, "last code point"},
    };
    for (const auto& c : cases) EXPECT_EQ(DisplayWidth(c.point), c.columns) << c.what;
}

// A text is as wide as the sum of its code points: "a東京" is 1 + 2 + 2 = 5. Cut to 4 it keeps "a東",
// only 3 columns, because 京 would reach 5; a result can thus be narrower than its limit.
TEST(DisplayWidth, OfTextsAndTheirFirstColumns)
{
    const struct {
        const char* text;
        size_t columns;
        // A limit at or above the width returns the text whole, as 10 does for 東京タワー.
        size_t limit;
        // The cut ends at the first character that does not fit: with limit 3 the second emoji
        // would reach 4, and the x after it is not pulled forward.
        const char* first;  // FirstColumns(text, limit)
    } cases[] = {
        {"", 0, 5, ""},
        {"Tokyo", 5, 3, "Tok"},
        {"東京タワー", 10, 10, "東京タワー"},
        {"東京タワー", 10, 5, "東京"},  // タ would straddle the fifth column: left out whole
        {"a東京", 5, 4, "a東"},
        {"Жёлтый", 6, 4, "Жёлт"},
        {"e\u0301te\u0301", 3, 3, "e\u0301te\u0301"},  // an accent takes no column
        {"e\u0301te\u0301", 3, 1, "e\u0301"},  // and stays with its letter
        {"\U0001F600\U0001F600x", 5, 3, "\U0001F600"},
        {"ｶﾀｶﾅ", 4, 2, "ｶﾀ"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayWidth(c.text), c.columns) << c.text;
        EXPECT_EQ(FirstColumns(c.text, c.limit), c.first) << c.text << " in " << c.limit << " columns";
    }
}

}  // namespace
