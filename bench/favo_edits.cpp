// Benchmark of favo's two heaviest edits, through the tools' core as favo makes them:
//   set     read list main for an edit (checks and code-page test included), change one
//           text of entry 1 and write the list back with its backup;
//   import  parse a JSON array, warn of its texts and append them to an empty list;
//   import-refusal  parse a JSON array of 200,000 entries up to its refusal (a list takes 99),
//           which once took minutes: the parse must stay linear.
// Each at texts of 10 and of 65,000 characters, so that the cost a text's length adds shows.
// And the registry calls of one edit, counted in this program and in Quentil.dll
// (registry_call_count.h): a set of entry 50 of a 99-entry list and an import that replaces a
// 99-entry list, with more than 20 backups in the folder so that the pruning after each edit
// looks at what the lists name. Prints figures only; it judges nothing.
//   favo_bench [--reps R]   R timed runs of each (default 5); the median is printed
//   favo_bench --quick      one run each: shows that it runs
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/entry_json.h"
#include "core/failure.h"
#include "core/favorites.h"
#include "core/files.h"
#include "core/list_changes.h"
#include "core/list_transaction.h"
#include "core/writing.h"
#include "registry_call_count.h"

#include "Quentil.h"
#include "bench_support.h"

namespace {
constexpr int kList = 1;
const ListRef kMain = ListRefOf(kList);
constexpr int kEntries = 3;
constexpr size_t kLengths[] = {10, 65000};

// Texts of `length` characters; Latin letters, which every code page keeps.
std::vector<FavoEntry> Entries(size_t length)
{
    std::vector<FavoEntry> entries;
    for (int i = 0; i < kEntries; ++i) {
        std::string text(length, static_cast<char>('a' + i));
        entries.push_back({0, text, text, text, text, text});
    }
    return entries;
}

// Runs an edit through the core's one call, as favo runs it; ends the benchmark when refused.
EditOutcome Run(EditRequest edit)
{
    edit.list = kMain;
    EditOutcome outcome = RunEdit(edit, FrontEnd{});
    if (!outcome.done)
        throw CoreFailure(FailureKind::failed, "an edit was refused (kind " + std::to_string(static_cast<int>(outcome.refusal.kind)) +
                                           "): " + outcome.refusal.detail);
    return outcome;
}

void MakeList(const std::vector<FavoEntry>& entries)
{
    EditRequest clear;
    clear.command = "clear";
    clear.writesBack = false;
    clear.change = [](const std::vector<FavoEntry>&) { return ChangedList{}; };
    if (std::string backup = Run(clear).step.backup; !backup.empty()) DeleteFileAt(backup);
    EditRequest add;
    add.action = EditAction::append;
    add.entries = entries;
    add.entriesFrom = "the file";
    Run(add);
}

// One set of entry `number`'s TAG, as favo set makes it; returns its backup.
std::string Set(long number, const std::string& tag)
{
    EditRequest set;
    set.command = "set";
    FavoEntry given;
    given.tag = tag;
    set.change = [number, given](const std::vector<FavoEntry>& before) {
        return WithTextsSet(before, number, given, {}, kMain);
    };
    return Run(set).step.backup;
}

// One timed set. The backup it saves is deleted untimed.
double TimeSet(int run)
{
    double started = Now();
    std::string backup = Set(1, "run " + std::to_string(run));
    double seconds = Now() - started;
    DeleteFileAt(backup);
    return seconds;
}

// One timed import into an empty list, as favo import makes it after reading its file.
double TimeImport(const std::string& json)
{
    MakeList({});
    double started = Now();
    EditRequest import;
    import.action = EditAction::append;
    import.entries = EntriesFromJson(json, "bench.json");
    import.entriesFrom = "the file";
    Run(import);
    return Now() - started;
}

// 99 entries of five texts each, as a full list holds them.
std::vector<FavoEntry> FullList(const char* prefix)
{
    std::vector<FavoEntry> entries;
    for (long i = 1; i <= FAVO_MAX_ENTRIES; ++i) {
        std::string text = prefix + std::to_string(i);
        entries.push_back({i, text, "C:\\cabi\\" + text, "C:\\path\\" + text, "https://example.com/" + text, "tag " + text});
    }
    return entries;
}

// The registry calls of one set of entry 50 of 99 and of one import --replace of 99.
void CountEditCalls()
{
    MakeList(FullList("e"));
    // More than 20 backups of the list, as soon as both lists were edited a few times: the
    // pruning after an edit then looks at the backups the lists name.
    std::vector<std::string> made;
    for (int run = 0; run < 22; ++run) made.push_back(Set(50, "warm " + std::to_string(run)));
    if (!CountRegistryCallsOf(GetModuleHandleW(nullptr)) || !CountRegistryCallsOf(GetModuleHandleW(L"Quentil.dll")))
        throw CoreFailure(FailureKind::failed, "cannot count the registry calls");
    unsigned long start = RegistryCallsCounted();
    Set(50, "counted");
    printf("bench: favo-set-registry-calls entries=99 number=50 calls=%lu\n", RegistryCallsCounted() - start);
    start = RegistryCallsCounted();
    EditRequest import;
    import.command = "import --replace";
    import.writesBack = false;
    std::vector<FavoEntry> replacing = FullList("i");
    import.change = [&replacing](const std::vector<FavoEntry>& before) {
        return WithEntriesAppended(before, replacing, true);
    };
    Run(import);
    printf("bench: favo-import-replace-registry-calls entries=99 calls=%lu\n", RegistryCallsCounted() - start);
    fflush(stdout);
}

constexpr size_t kRefusedEntries = 200000;

// One timed refusal of a file far longer than a list, as favo import refuses it before the lock.
double TimeImportRefusal(const std::string& json)
{
    double started = Now();
    try {
        EntriesFromJson(json, "bench.json", FAVO_MAX_ENTRIES);
    } catch (const CoreFailure& failure) {
        if (failure.kind == FailureKind::full) return Now() - started;
        throw;
    }
    throw CoreFailure(FailureKind::failed, "an import of " + std::to_string(kRefusedEntries) + " entries was not refused");
}

void Print(const char* operation, size_t length, double seconds)
{
    printf("bench: favo-%s entries=%d text=%zu ms=%.2f\n", operation, kEntries, length, seconds * 1000);
    fflush(stdout);
}
}  // namespace

int main(int argc, char** argv)
{
    int reps = 5;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--quick") {
            reps = 1;
        } else if (flag == "--reps" && i + 1 < argc) {
            reps = std::max(1, atoi(argv[++i]));
        } else {
            fprintf(stderr, "usage: favo_bench [--quick] [--reps R]\n");
            return 2;
        }
    }
    try {
        for (size_t length : kLengths) {
            std::vector<FavoEntry> entries = Entries(length);
            MakeList(entries);
            std::vector<double> sets, imports;
            for (int run = 0; run < reps; ++run) sets.push_back(TimeSet(run));
            Print("set", length, Median(sets));
            std::string json = EntriesToJson(entries);
            for (int run = 0; run < reps; ++run) imports.push_back(TimeImport(json));
            Print("import", length, Median(imports));
        }
        MakeList({});
        std::string refused = "[";
        for (size_t i = 0; i < kRefusedEntries; ++i)
            refused += std::string(i ? "," : "") + "{\"name\": \"e" + std::to_string(i) + "\", \"path\": \"C:\\\\x\"}";
        refused += "]";
        std::vector<double> refusals;
        for (int run = 0; run < reps; ++run) refusals.push_back(TimeImportRefusal(refused));
        printf("bench: favo-import-refusal entries=%zu ms=%.2f\n", kRefusedEntries, Median(refusals) * 1000);
        fflush(stdout);
        CountEditCalls();
        MakeList({});
    } catch (const CoreFailure& failure) {
        fprintf(stderr, "favo_bench: %s\n", failure.what());
        return 1;
    }
    return 0;
}
