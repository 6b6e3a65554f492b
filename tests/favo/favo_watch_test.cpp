// favo watch: a change that another process makes prints its line, in time, as text or JSON.
#include "favo_lists.h"

namespace {
class FavoWatch : public FavoTest {};

TEST_F(FavoWatch, PrintsAnotherProcessesChangesAsTheyHappen)
{
    AddDirect(FAVO_LIST_MAIN, {{L"A"}, {L"B"}});
    RunningFavo watch(L"watch main");
    ASSERT_TRUE(watch.WaitForErr("favo: watching list main (2 entries); Ctrl+C stops\n"));
    DWORD start = GetTickCount();
    AddDirect(FAVO_LIST_MAIN, {{L"Café"}});
    EXPECT_TRUE(watch.WaitForOut("list main: entry 3 added: \"Café\"\n"));
    EXPECT_LT(GetTickCount() - start, 1000u);
    // The other list is not watched; a rewrite of this one prints what it changed, once it
    // is written back whole.
    AddDirect(FAVO_LIST_OTHER, {{L"elsewhere"}});
    ASSERT_EQ(RunFavo(L"remove main 1").code, 0u);
    EXPECT_TRUE(watch.WaitForOut("list main: entry 3 removed: \"Café\"\n"));
    FavoRun run = watch.Kill();
    EXPECT_EQ(run.out, "list main: entry 3 added: \"Café\"\n"
                       "list main: entry 1 changed: \"B\"\n"
                       "list main: entry 2 changed: \"Café\"\n"
                       "list main: entry 3 removed: \"Café\"\n");
}

TEST_F(FavoWatch, JsonGivesOneObjectALine)
{
    RunningFavo watch(L"watch other --json");
    ASSERT_TRUE(watch.WaitForErr("favo: watching list other (0 entries)"));
    AddDirect(FAVO_LIST_OTHER, {{L"X", nullptr, L"p", L"", nullptr}});
    ASSERT_TRUE(watch.WaitForOut("\n"));
    FavoRun run = watch.Kill();
    EXPECT_EQ(json::parse(run.out, nullptr, false),
              (json{{"list", "other"}, {"change", "added"}, {"number", 1},
                    {"entry", {{"name", "X"}, {"cabiPath", nullptr}, {"path", "p"}, {"url", ""}, {"tag", nullptr}}}}));
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
}

TEST_F(FavoWatch, SeesTheListsKeyMadeAfterItStarted)
{
    // No key of the vendor yet: the watch waits on the keys above and finds the list later.
    RunningFavo watch(L"watch main");
    ASSERT_TRUE(watch.WaitForErr("(0 entries)"));
    DWORD start = GetTickCount();
    AddDirect(FAVO_LIST_MAIN, {{L"first"}});
    EXPECT_TRUE(watch.WaitForOut("list main: entry 1 added: \"first\"\n"));
    // And the key deleted and made again.
    ResetFavoState();
    EXPECT_TRUE(watch.WaitForOut("list main: entry 1 removed: \"first\"\n"));
    AddDirect(FAVO_LIST_MAIN, {{L"again"}});
    EXPECT_TRUE(watch.WaitForOut("list main: entry 1 added: \"again\"\n"));
    EXPECT_LT(GetTickCount() - start, 3000u) << "each within a second";
    watch.Kill();
}
}  // namespace
