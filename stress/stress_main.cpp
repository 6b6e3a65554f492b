// Stress across processes: starts P copies of itself, writers and readers, on both lists
// at once, and reports what they saw. Exit code 0 only without violations and crashes.
//   stress [--processes P] [--rounds R] [--seconds S] [--seed N] [--mixed]
//          [--sabotage mix|crash|nolock]   plant a fault, to show that the checks see it
//   --mixed: every odd-numbered process is the other architecture's build of this program
//   (x64 beside x86), so both builds write and read the same lists under the same lock.
//   stress child BOARD GO ID ROLE ROUNDS MILLIS SEED SABOTAGE   (started by the parent)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "entry_texts.h"
#include "stress_board.h"

namespace {

struct Settings {
    int processes = 8;
    int rounds = 500;  // per writer
    int seconds = 60;  // per writer, whichever ends first
    // 0 makes RunParent take the tick count; the seed in use is printed, so it can be given again.
    unsigned seed = 0;
    std::string sabotage = "none";
    bool mixed = false;
};

#ifdef _WIN64
constexpr char kThisArch[] = "x64", kOtherArch[] = "x86";
#else
constexpr char kThisArch[] = "x86", kOtherArch[] = "x64";
#endif

// The other architecture's build of this program, named relative to this one's folder.
std::string OtherArchProgram(const std::string& self)
{
#ifdef QUENTIL_OTHER_ARCH_BIN
    std::wstring relative = QUENTIL_OTHER_ARCH_BIN;
    // Cuts at the last slash of either kind: with "..\x86" as the relative path,
    // C:\bin\x64\stress.exe gives C:\bin\x64\..\x86\stress.exe.
    return self.substr(0, self.find_last_of("\\/")) + "\\" + std::string(relative.begin(), relative.end()) +
           "\\stress.exe";
#else
    return self;
#endif
}

// Unknown names give kNone as well, so ParseSettings has to tell a misspelt name from a plain
// "none" itself.
Sabotage SabotageNamed(const std::string& name)
{
    if (name == "mix") return Sabotage::kMixTexts;
    if (name == "crash") return Sabotage::kCrashReader;
    if (name == "nolock") return Sabotage::kSkipLock;
    return Sabotage::kNone;
}

bool ParseSettings(int argc, char** argv, Settings* settings)
{
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--mixed") {
            settings->mixed = true;
            continue;
        }
        // From here on each flag needs a value, so one that ends the command line is refused.
        if (i + 1 >= argc) return false;
        if (flag == "--sabotage") {
            settings->sabotage = argv[++i];
            if (settings->sabotage != "none" && SabotageNamed(settings->sabotage) == Sabotage::kNone)
                return false;
            continue;
        }
        // Text without digits reads as 0, which the range check below refuses for processes,
        // rounds and seconds.
        long value = strtol(argv[++i], nullptr, 10);
        if (flag == "--processes") settings->processes = static_cast<int>(value);
        else if (flag == "--rounds") settings->rounds = static_cast<int>(value);
        else if (flag == "--seconds") settings->seconds = static_cast<int>(value);
        else if (flag == "--seed") settings->seed = static_cast<unsigned>(value);
        else return false;
    }
    // Two is the least that gives one writer and one reader; the upper bound is the number of
    // tallies on the board.
    return settings->processes >= 2 && settings->processes <= kMaxProcesses &&
           settings->rounds > 0 && settings->seconds > 0;
}

// The positions must match the line that RunParent builds, and main has checked that all ten
// arguments are there. A role other than "writer" means reader.
int RunChildFromArguments(char** argv)
{
    ChildOrders orders = {};
    orders.boardName = argv[2];
    orders.goEventName = argv[3];
    orders.id = atoi(argv[4]);
    orders.role = std::strcmp(argv[5], "writer") == 0 ? kRoleWriter : kRoleReader;
    orders.rounds = atoi(argv[6]);
    orders.millis = static_cast<DWORD>(strtoul(argv[7], nullptr, 10));
    orders.seed = static_cast<unsigned>(strtoul(argv[8], nullptr, 10));
    orders.sabotage = SabotageNamed(argv[9]);
    return RunStressChild(orders);
}

// Takes the lock (waiting for a holder that is just leaving) and clears both lists.
bool StartFromEmptyLists()
{
    for (int tries = 0; !LockFavoData(); ++tries) {
        // Gives up after 501 pauses of 10 ms, so about five seconds at the least.
        if (tries > 500) return false;
        Sleep(10);
    }
    RemoveAllFavoData(FAVO_LIST_MAIN);
    RemoveAllFavoData(FAVO_LIST_OTHER);
    UnLockFavoData();
    // The counts decide, not the results of the clears, since clearing a list that is already
    // empty answers 0.
    return GetFavoCount(FAVO_LIST_MAIN) == 0 && GetFavoCount(FAVO_LIST_OTHER) == 0;
}

// After every process ended: both lists numbered 1..n, every entry complete.
long CheckFinalLists(LONGLONG* operations)
{
    long violations = 0;
    for (LONG list : {FAVO_LIST_MAIN, FAVO_LIST_OTHER}) {
        LONG count = GetFavoCount(list);
        ++*operations;
        for (LONG number = 1; number <= count; ++number) {
            FavoRecord record = {};
            // Turns the zeroed slots into VT_NULL before the read, so that a slot without a value
            // counts as missing.
            ClearRecord(record);
            record.Number.lVal = number;
            ++*operations;
            LONG read = GetFavoData(list, &record);
            EntryStamp stamp = {};
            std::string why;
            EntryShape shape = JudgeEntry(record, number, &stamp, &why);
            ClearRecord(record);
            // No child is running any more, so an entry with missing texts is a violation here,
            // while readers accept it during the run.
            if (read != 1 || shape != EntryShape::kComplete) {
                ++violations;
                fprintf(stderr, "stress: final list %ld entry %ld is not complete %s\n", list,
                        number, why.c_str());
            }
        }
    }
    return violations;
}

// The handles in process are valid only when started is true; otherwise they must be neither
// waited on nor closed.
struct Child {
    PROCESS_INFORMATION process;
    bool started;
};

Child StartChild(const std::string& line)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    Child child = {};
    // CreateProcess wants a command line it may write to, so the text is copied into a buffer that
    // ends in its own NUL.
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    // With no application name given, the quoted first part of the line names the program. Handles
    // are not inherited: the children open the board and the event by name.
    child.started = CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &child.process) != 0;
    return child;
}

int RunParent(const Settings& settings)
{
    if (!StartFromEmptyLists()) {
        fprintf(stderr, "stress: cannot take the lock and clear both lists; is another "
                        "program writing them, or do they hold foreign keys?\n");
        return 2;
    }
    // The process id keeps the names of two parents in the same session apart.
    std::string suffix = std::to_string(GetCurrentProcessId());
    std::string boardName = "Local\\quentil-stress-board-" + suffix;
    std::string goName = "Local\\quentil-stress-go-" + suffix;
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        sizeof(StressBoard), boardName.c_str());
    // A manual-reset event: one SetEvent releases all the waiting children and stays set for a
    // child that gets to its wait late.
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, goName.c_str());
    auto* board = mapping ? static_cast<StressBoard*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS,
                                                                    0, 0, 0))
                          : nullptr;
    if (!board || !go) {
        fprintf(stderr, "stress: cannot create the shared board\n");
        return 2;
    }

    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string other = OtherArchProgram(self);
    // Rounds up, so 5 processes make 3 writers and 2 readers. The writers get the lowest ids.
    int writers = (settings.processes + 1) / 2;
    // Has to be set before the go signal: a reader that finds 0 after its first pass stops there.
    board->writersLeft = writers;
    unsigned seed = settings.seed ? settings.seed : GetTickCount();
    DWORD millis = static_cast<DWORD>(settings.seconds) * 1000;
    printf("stress: %d processes (%d writers, %d readers), %d rounds or %d s per writer, seed %u\n",
           settings.processes, writers, settings.processes - writers, settings.rounds,
           settings.seconds, seed);
    if (settings.mixed)
        printf("stress: %d %s and %d %s processes (the odd-numbered ones %s)\n", settings.processes / 2,
               kThisArch, (settings.processes + 1) / 2, kOtherArch, kOtherArch);
    if (settings.sabotage != "none") printf("stress: sabotage %s planted\n", settings.sabotage.c_str());
    fflush(stdout);

    std::vector<Child> children;
    long crashes = 0;
    for (int id = 1; id <= settings.processes; ++id) {
        const char* role = id <= writers ? "writer" : "reader";
        const std::string& program = settings.mixed && id % 2 == 1 ? other : std::string(self);
        // Keeps the order that RunChildFromArguments reads. Each child gets its own seed derived
        // from the printed one, so a run's seeds can be rebuilt: seed 100 gives child 2 the seed
        // 100 + 2 * 7919 = 15938.
        std::string line = "\"" + program + "\" child " + boardName + " " + goName +
                           " " + std::to_string(id) + " " + role + " " +
                           std::to_string(settings.rounds) + " " + std::to_string(millis) + " " +
                           std::to_string(seed + static_cast<unsigned>(id) * 7919u) + " " +
                           settings.sabotage;
        children.push_back(StartChild(line));
        if (!children.back().started) {
            fprintf(stderr, "stress: process %d did not start\n", id);
            ++crashes;
            // A writer that never ran cannot take itself off the count, and the readers would go
            // on until their grace ends.
            if (id <= writers) InterlockedDecrement(&board->writersLeft);
        }
    }
    // Set after the last start attempt, so no child begins work while others are still being
    // created.
    SetEvent(go);

    // Each child has its time budget plus the readers' grace; a child that is still there
    // after that hung, which counts like a crash.
    ULONGLONG limit = GetTickCount64() + millis + 120000;
    for (size_t i = 0; i < children.size(); ++i) {
        Child& child = children[i];
        if (!child.started) continue;
        ULONGLONG now = GetTickCount64();
        // All children share one limit, so time spent on one shortens the wait for the next. Once
        // it has passed, the wait is 0 and merely checks whether the child has ended.
        DWORD wait = now < limit ? static_cast<DWORD>(limit - now) : 0;
        DWORD code = 0;
        if (WaitForSingleObject(child.process.hProcess, wait) != WAIT_OBJECT_0) {
            // The exit code is not zero, so the check below counts the hung child as a crash.
            // TerminateProcess returns before the process is gone, hence the second wait before
            // the code is read.
            TerminateProcess(child.process.hProcess, 0xDEAD);
            WaitForSingleObject(child.process.hProcess, 10000);
            fprintf(stderr, "stress: process %zu hung and was ended\n", i + 1);
        }
        GetExitCodeProcess(child.process.hProcess, &code);
        // Index i stands for id i + 1 here and on the board; children that failed to start keep
        // their place in the vector so that this holds. The finished mark catches a child that
        // left with code 0 before its end.
        if (code != 0 || !board->tally[i].finished) {
            fprintf(stderr, "stress: process %zu ended with code 0x%lx\n", i + 1, code);
            ++crashes;
        }
        CloseHandle(child.process.hThread);
        CloseHandle(child.process.hProcess);
    }

    ProcessTally total = {};
    LONG readerPasses = 0;
    for (int i = 0; i < settings.processes; ++i) {
        const ProcessTally& t = board->tally[i];
        // Rounds are lock holds for a writer but passes for a reader, so they are summed apart. A
        // child that never reached its tally still has role 0 and adds 0 to the passes.
        if (t.role == kRoleWriter) total.rounds += t.rounds;
        else readerPasses += t.rounds;
        total.takes += t.takes;
        total.refusals += t.refusals;
        total.written += t.written;
        total.clears += t.clears;
        total.verified += t.verified;
        total.entriesRead += t.entriesRead;
        total.partialEntries += t.partialEntries;
        total.violations += t.violations;
        total.operations += t.operations;
    }
    // Runs after the last child has ended, and before the report, because its own calls are added
    // to the operations printed below.
    long violations = total.violations + CheckFinalLists(&total.operations);
    printf("stress: writer rounds %ld, lock takes %ld, refusals %ld\n", total.rounds, total.takes,
           total.refusals);
    printf("stress: entries written %ld, verified %ld, lists cleared %ld\n", total.written,
           total.verified, total.clears);
    printf("stress: reader passes %ld, entries read %ld, partly written entries seen %ld\n",
           readerPasses, total.entriesRead, total.partialEntries);
    // For information only: writers also report each overlap as a violation, and that is what
    // decides the exit code.
    printf("stress: lock holder overlaps %ld\n", board->overlaps);
    printf("stress: %d processes, %lld operations, %ld violations, %ld crashes\n",
           settings.processes, total.operations, violations, crashes);
    UnmapViewOfFile(board);
    CloseHandle(mapping);
    CloseHandle(go);
    // 1 means that the run found something; 2 is returned above when it could not begin.
    return violations == 0 && crashes == 0 ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv)
{
    // Tested first, because ParseSettings would refuse "child" as an unknown flag.
    if (argc == 10 && std::strcmp(argv[1], "child") == 0) return RunChildFromArguments(argv);
    Settings settings;
    if (!ParseSettings(argc, argv, &settings)) {
        fprintf(stderr, "usage: stress [--processes 2..%d] [--rounds R] [--seconds S] [--seed N] "
                        "[--mixed] [--sabotage mix|crash|nolock]\n",
                kMaxProcesses);
        return 2;
    }
    return RunParent(settings);
}
