// The facts an import or a .reg export hands a front end when it refuses a file or a key:
// the window words its sentence from them alone, so each must name what the message names.
#include <gtest/gtest.h>

#include "core/failure.h"
#include "core/reg_file.h"
#include "core/reg_import.h"
#include "core/text_file.h"
#include "core/utf8.h"

namespace {
template <typename Step>
FailedCall CallOf(Step step)
{
    try {
        step();
    } catch (const CoreFailure& failure) {
        return failure.call;
    }
    ADD_FAILURE() << "nothing was refused";
    return {};
}

TEST(ImportFacts, TextThatIsNotUtf8OrUtf16)
{
    using Step = FailedCall::Step;
    const struct {
        std::string bytes;
        long byte, encoding;
    } cases[] = {
        {"[\"caf\xe9\"]", 6, 8},
        {"\xEF\xBB\xBF[\x80]", 5, 8},                          // counted from the file's first byte, its mark too
        {std::string("\xFF\xFE[\0\x00\xDC]\0", 8), 5, 16},    // a lone low surrogate
    };
    for (const auto& c : cases) {
        FailedCall call = CallOf([&] { Utf8TextOf(c.bytes, "X1.json"); });
        EXPECT_EQ(call.step, Step::notUtf8) << c.bytes;
        EXPECT_EQ(call.on, "X1.json");
        EXPECT_EQ(call.line, c.byte) << c.bytes;
        EXPECT_EQ(call.count, c.encoding) << c.bytes;
    }
}

TEST(ImportFacts, AnotherListsKey)
{
    RegFileList file;
    file.list = 2;
    FailedCall call = CallOf([&] { EntriesFromRegFile(file, "X1.reg", 1, 99); });
    EXPECT_EQ(call.step, FailedCall::Step::otherList);
    EXPECT_EQ(call.on, "X1.reg");
    EXPECT_EQ(call.line, 2);
    EXPECT_EQ(call.count, 1);
}

TEST(ImportFacts, ANameHoldingALineEnd)
{
    for (bool subkey : {false, true}) {
        StoredKey list, entry;
        entry.name = L"1";
        (subkey ? entry.subkeys.push_back(StoredKey{L"a\nb"}) : entry.values.push_back(StoredValue{L"a\r", REG_SZ, {}}));
        list.subkeys.push_back(entry);
        FailedCall call = CallOf([&] { RegFileOfListKey(1, list); });
        EXPECT_EQ(call.step, FailedCall::Step::lineEnd) << subkey;
        EXPECT_EQ(call.on, Utf8FromWide(ListKeyPath(1) + L"\\1")) << subkey;  // below HKEY_CURRENT_USER
        EXPECT_EQ(call.count, subkey ? 1 : 0);
    }
}
}  // namespace
