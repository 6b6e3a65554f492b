// A program that writes a list without the write lock while favo set rewrites it: favo sees
// its change, just before its own first change and just after its last, and never reports
// a clean success over it. The other program writes while favo waits at that point
// (FAVO_PAUSE_AT), so each run meets the race at the same place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "favo_lists.h"
#include "test_pause.h"

namespace {
// favo paused at `point` of its edit, started while the pause names that point.
class PausedFavo {
public:
    PausedFavo(const char* point, const std::wstring& arguments) : pause_(point)
    {
        favo_ = std::make_unique<RunningFavo>(arguments);
        pause_.StopNaming();
    }
    ~PausedFavo()
    {
        pause_.GoOn();
        favo_.reset();
    }
    bool WaitUntilPaused() { return pause_.WaitUntilPaused(); }
    FavoRun GoOn()
    {
        pause_.GoOn();
        return favo_->Finish();
    }

private:
    TestPause pause_;
    std::unique_ptr<RunningFavo> favo_;
};

std::string EntryKey(int number)
{
    return std::string(kMainListPath) + "\\" + std::to_string(number);
}

std::vector<std::string> Names()
{
    std::vector<std::string> names;
    for (const json& entry : ListJson(L"main")) names.push_back(entry["name"].get<std::string>());
    return names;
}

// What the other program does, to the entries A, B and C that favo set found.
void AddsEntry4() { RawSetValue(EntryKey(4), "Name", REG_SZ, std::string("Raw") + '\0'); }
void RenamesEntry2() { RawSetValue(EntryKey(2), "Name", REG_SZ, std::string("Raw") + '\0'); }
void DeletesEntry3() { RawDeleteTree(EntryKey(3)); }
void ChangesTheUrlOfEntry2() { RawSetValue(EntryKey(2), "URL", REG_SZ, std::string("https://raw.example/") + '\0'); }

struct Case {
    const char* point;
    const char* raw;  // what the other program does
    void (*write)();
    const char* said;
    std::vector<std::string> after;
};

const Case kCases[] = {
    {"before-first-change", "adds entry 4", AddsEntry4,
     "list main was changed after favo set had read it, by a program that does not take the write lock (entry 4 "
     "was added); nothing was changed.",
     {"A", "B", "C", "Raw"}},
    {"before-first-change", "renames entry 2", RenamesEntry2,
     "list main was changed after favo set had read it, by a program that does not take the write lock (entry 2 "
     "was changed); nothing was changed.",
     {"A", "Raw", "C"}},
    // Rewriting the list as read would bring the entry back.
    {"before-first-change", "deletes entry 3", DeletesEntry3,
     "list main was changed after favo set had read it, by a program that does not take the write lock (entry 3 "
     "was deleted); nothing was changed.",
     {"A", "B"}},
    {"after-last-change", "renames entry 2", RenamesEntry2,
     "list main was changed while favo set wrote it, by a program that does not take the write lock: entry 2 "
     "reads \"Raw\" where favo set wrote \"B\". What that program wrote may be lost; the list as favo set found "
     "it is kept in ",
     {"X", "Raw", "C"}},
    {"after-last-change", "adds entry 4", AddsEntry4,
     "list main was changed while favo set wrote it, by a program that does not take the write lock: the list "
     "holds 4 entries where favo set wrote 3.",
     {"X", "B", "C", "Raw"}},
    // A text other than the Name: the entry still reads as named.
    {"after-last-change", "changes the URL of entry 2", ChangesTheUrlOfEntry2,
     "list main was changed while favo set wrote it, by a program that does not take the write lock: entry 2 "
     "holds other texts than favo set wrote.",
     {"X", "B", "C"}},
};

class FavoUnlockedWriter : public FavoTest {};

TEST_F(FavoUnlockedWriter, SetSaysWhatAWriterWithoutTheLockChangedInsteadOfASuccess)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.point) + ": the other program " + c.raw);
        ResetFavoState();
        AddDirect(FAVO_LIST_MAIN, {{L"A"}, {L"B"}, {L"C"}});
        PausedFavo favo(c.point, L"set main 1 --name X");
        ASSERT_TRUE(favo.WaitUntilPaused()) << "favo set did not reach " << c.point << " within four minutes";
        c.write();
        FavoRun run = favo.GoOn();
        EXPECT_EQ(run.code, static_cast<DWORD>(kExitFailed)) << run.out << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_EQ(Names(), c.after);
    }
}

TEST_F(FavoUnlockedWriter, WithoutAnotherWriterThePausedSetSucceeds)
{
    for (const char* point : {"before-first-change", "after-last-change"}) {
        SCOPED_TRACE(point);
        ResetFavoState();
        AddDirect(FAVO_LIST_MAIN, {{L"A"}, {L"B"}});
        PausedFavo favo(point, L"set main 2 --name Ωmega");
        ASSERT_TRUE(favo.WaitUntilPaused()) << "favo set did not reach " << point << " within four minutes";
        FavoRun run = favo.GoOn();
        EXPECT_EQ(run.code, 0u) << run.out << run.err;
        EXPECT_EQ(Names(), (std::vector<std::string>{"A", "Omega"})) << "what the code page changes is no other writer";
    }
}
}  // namespace
