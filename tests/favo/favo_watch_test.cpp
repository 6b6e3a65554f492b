// favo watch: a change that another process makes prints its line, as text or JSON, and a
// writer's change once the writer lets go of the lock, whole.
#include "favo_lists.h"
#include "test_pause.h"

namespace {
// The watches started here wait for a writer that holds the lock until it lets go, however
// long a busy machine keeps it: what they print does not depend on the writer's speed.
// (AChangeUnderALockHeldOnIsShownAllTheSame shows the usual half second.)
class FavoWatch : public FavoTest {
protected:
    void SetUp() override
    {
        FavoTest::SetUp();
        SetEnvironmentVariableA("FAVO_WATCH_DEFER_MS", "600000");
    }
    void TearDown() override
    {
        SetEnvironmentVariableA("FAVO_WATCH_DEFER_MS", nullptr);
        FavoTest::TearDown();
    }
};

TEST_F(FavoWatch, PrintsAnotherProcessesChangesAsTheyHappen)
{
    ASSERT_NO_FATAL_FAILURE(AddDirect(FAVO_LIST_MAIN, {{L"A"}, {L"B"}}));
    RunningFavo watch(L"watch main");
    ASSERT_TRUE(watch.WaitForErr("favo: watching list main (2 entries); Ctrl+C stops\n"));
    ASSERT_NO_FATAL_FAILURE(AddDirect(FAVO_LIST_MAIN, {{L"Café"}}));
    EXPECT_TRUE(watch.WaitForOut("list main: entry 3 added: \"Café\"\n"));
    // The other list is not watched; a rewrite of this one prints what it changed, once it
    // is written back whole, as one read that says it holds several changes.
    ASSERT_NO_FATAL_FAILURE(AddDirect(FAVO_LIST_OTHER, {{L"elsewhere"}}));
    ASSERT_EQ(RunFavo(L"remove main 1").code, 0u);
    EXPECT_TRUE(watch.WaitForOut("list main: entry 3 removed: \"Café\"\n"));
    FavoRun run = watch.Kill();
    EXPECT_EQ(run.out, "list main: entry 3 added: \"Café\"\n"
                       "list main: several changes at once (3 entries differ from the last read):\n"
                       "list main: entry 1 changed: \"B\"\n"
                       "list main: entry 2 changed: \"Café\"\n"
                       "list main: entry 3 removed: \"Café\"\n");
}

TEST_F(FavoWatch, JsonGivesOneObjectALine)
{
    RunningFavo watch(L"watch other --json");
    ASSERT_TRUE(watch.WaitForErr("favo: watching list other (0 entries)"));
    ASSERT_NO_FATAL_FAILURE(AddDirect(FAVO_LIST_OTHER, {{L"X", nullptr, L"p", L"", nullptr}}));
    ASSERT_TRUE(watch.WaitForOut("\n"));
    // Two adds under one hold of the lock are read once it is given back: their lines share
    // their read number.
    ASSERT_NO_FATAL_FAILURE(AddDirect(FAVO_LIST_OTHER, {{L"P"}, {L"Q"}}));
    ASSERT_TRUE(watch.WaitForOut("\"Q\""));
    FavoRun run = watch.Kill();
    std::vector<json> lines;
    for (size_t start = 0, end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(json::parse(run.out.substr(start, end - start), nullptr, false));
    auto entry = [](const char* name, json path = nullptr, json url = nullptr) {
        return json{{"name", name}, {"cabiPath", nullptr}, {"path", path}, {"url", url}, {"tag", nullptr}};
    };
    EXPECT_EQ(lines, (std::vector<json>{
        {{"list", "other"}, {"change", "added"}, {"number", 1}, {"entry", entry("X", "p", "")}, {"read", 1}},
        {{"list", "other"}, {"change", "added"}, {"number", 2}, {"entry", entry("P")}, {"read", 2}},
        {{"list", "other"}, {"change", "added"}, {"number", 3}, {"entry", entry("Q")}, {"read", 2}},
    })) << run.out;
}

TEST_F(FavoWatch, SeesTheListsKeyMadeAfterItStarted)
{
    // No key of the vendor yet: the watch waits on the keys above and finds the list later.
    RunningFavo watch(L"watch main");
    ASSERT_TRUE(watch.WaitForErr("(0 entries)"));
    ASSERT_NO_FATAL_FAILURE(AddDirect(FAVO_LIST_MAIN, {{L"first"}}));
    EXPECT_TRUE(watch.WaitForOut("list main: entry 1 added: \"first\"\n"));
    // And the key deleted and made again.
    ResetFavoState();
    EXPECT_TRUE(watch.WaitForOut("list main: entry 1 removed: \"first\"\n"));
    ASSERT_NO_FATAL_FAILURE(AddDirect(FAVO_LIST_MAIN, {{L"again"}}));
    EXPECT_TRUE(watch.WaitForOut("list main: entry 1 added: \"again\"\n"));
    FavoRun run = watch.Kill();
    EXPECT_EQ(run.out, "list main: entry 1 added: \"first\"\n"
                       "list main: entry 1 removed: \"first\"\n"
                       "list main: entry 1 added: \"again\"\n");
}

// Another program's edit made of two changes, a new entry key and then its Name, without the
// lock: the watch, woken by the first, has read the key without a Name when the second comes.
// It reads again, and shows the entry once, whole.
TEST_F(FavoWatch, AReadThatAChangeCameDuringIsMadeAgain)
{
    ASSERT_NO_FATAL_FAILURE(AddDirect(FAVO_LIST_MAIN, {{L"A"}}));
    TestPause pause("watch-read-made");
    RunningFavo watch(L"watch main");
    pause.StopNaming();
    ASSERT_TRUE(watch.WaitForErr("(1 entry)"));
    RawCreateKey(std::string(kMainListPath) + "\\2");
    ASSERT_TRUE(pause.WaitUntilPaused()) << "the watch did not read the list";
    RawSetValue(std::string(kMainListPath) + "\\2", "Name", REG_SZ, std::string("B") + '\0');
    pause.GoOn();
    EXPECT_TRUE(watch.WaitForOut(": \"B\"\n"));
    FavoRun run = watch.Kill();
    EXPECT_EQ(run.out, "list main: entry 2 added: \"B\"\n");
}

// A writer that keeps the lock does not keep the watch silent: a change made under it is shown
// while the lock is still held (half a second after the watch saw the writer).
TEST(FavoWatchBound, AChangeUnderALockHeldOnIsShownAllTheSame)
{
    ResetFavoState();
    ASSERT_NO_FATAL_FAILURE(AddDirect(FAVO_LIST_MAIN, {{L"A"}}));
    RunningFavo watch(L"watch main");
    ASSERT_TRUE(watch.WaitForErr("(1 entry)"));
    ASSERT_EQ(LockFavoData(), 1);
    RawSetValue(std::string(kMainListPath) + "\\1", "Name", REG_SZ, std::string("held") + '\0');
    EXPECT_TRUE(watch.WaitForOut("list main: entry 1 changed: \"held\"\n")) << "while the lock is held";
    ASSERT_NE(UnLockFavoData(), 0);
    watch.Kill();
    ResetFavoState();
}
}  // namespace
