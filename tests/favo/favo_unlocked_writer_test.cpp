// A program that writes a list without the write lock while favo set rewrites it: favo sees
// its change, just before its own first change and just after its last, and never reports
// a clean success over it. The other program writes while favo waits at that point
// (FAVO_PAUSE_AT), so each run meets the race at the same place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "favo_lists.h"

namespace {
constexpr DWORD kPauseWaitMs = 4 * 60 * 1000;

// The two events favo waits at, made by this test; favo inherits the variables naming them.
class PausedFavo {
public:
    PausedFavo(const char* point, const std::wstring& arguments)
    {
        std::string events = "favo-pause-" + std::to_string(GetCurrentProcessId());
        paused_ = CreateEventA(nullptr, TRUE, FALSE, (events + "-paused").c_str());
        go_ = CreateEventA(nullptr, TRUE, FALSE, (events + "-go").c_str());
        SetEnvironmentVariableA("FAVO_PAUSE_AT", point);
        SetEnvironmentVariableA("FAVO_PAUSE_EVENTS", events.c_str());
        favo_ = std::make_unique<RunningFavo>(arguments);
        SetEnvironmentVariableA("FAVO_PAUSE_AT", nullptr);
        SetEnvironmentVariableA("FAVO_PAUSE_EVENTS", nullptr);
    }
    ~PausedFavo()
    {
        SetEvent(go_);
        favo_.reset();
        CloseHandle(paused_);
        CloseHandle(go_);
    }
    bool WaitUntilPaused() { return WaitForSingleObject(paused_, kPauseWaitMs) == WAIT_OBJECT_0; }
    FavoRun GoOn()
    {
        SetEvent(go_);
        return favo_->Finish();
    }

private:
    HANDLE paused_ = nullptr, go_ = nullptr;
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

struct Case {
    const char* point;
    const char* raw;  // what the other program does
    int number;       // to entry `number`: its Name becomes "Raw", or a new entry "Raw" there
    const char* said;
    std::vector<std::string> after;
};

const Case kCases[] = {
    {"before-first-change", "adds", 4,
     "list main was changed after favo set had read it, by a program that does not take the write lock (entry 4 "
     "was added); nothing was changed.",
     {"A", "B", "C", "Raw"}},
    {"before-first-change", "renames", 2,
     "list main was changed after favo set had read it, by a program that does not take the write lock (entry 2 "
     "was changed); nothing was changed.",
     {"A", "Raw", "C"}},
    {"after-last-change", "renames", 2,
     "list main was changed while favo set wrote it, by a program that does not take the write lock: entry 2 "
     "reads \"Raw\" where favo set wrote \"B\". What that program wrote may be lost; the list as favo set found "
     "it is kept in ",
     {"X", "Raw", "C"}},
    {"after-last-change", "adds", 4,
     "list main was changed while favo set wrote it, by a program that does not take the write lock: the list "
     "holds 4 entries where favo set wrote 3.",
     {"X", "B", "C", "Raw"}},
};

class FavoUnlockedWriter : public FavoTest {};

TEST_F(FavoUnlockedWriter, SetSaysWhatAWriterWithoutTheLockChangedInsteadOfASuccess)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.point) + ": the other program " + c.raw + " entry " + std::to_string(c.number));
        ResetFavoState();
        AddDirect(FAVO_LIST_MAIN, {{L"A"}, {L"B"}, {L"C"}});
        PausedFavo favo(c.point, L"set main 1 --name X");
        ASSERT_TRUE(favo.WaitUntilPaused()) << "favo set did not reach " << c.point << " within four minutes";
        RawSetValue(EntryKey(c.number), "Name", REG_SZ, std::string("Raw") + '\0');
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
