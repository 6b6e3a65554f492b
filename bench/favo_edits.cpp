// Benchmark of favo's two heaviest edits, through the tools' core as favo makes them:
//   set     read list main for an edit (checks and code-page test included), change one
//           text of entry 1 and write the list back with its backup;
//   import  parse a JSON array, warn of its texts and append them to an empty list;
//   import-refusal  parse a JSON array of 200,000 entries up to its refusal (a list takes 99),
//           which once took minutes: the parse must stay linear.
// Each at texts of 10 and of 65,000 characters, so that the cost a text's length adds shows.
// Prints figures only; it judges nothing.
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
#include "core/list_edit.h"
#include "core/writing.h"

#include "Quentil.h"
#include "bench_support.h"

namespace {
constexpr int kList = 1;
constexpr char kListName[] = "main";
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

void MakeList(const std::vector<FavoEntry>& entries)
{
    ClearList(kList);
    AppendEntries(kList, kListName, entries);
}

// One timed set: what favo set does under the lock. The backup it saves is deleted untimed.
double TimeSet(int run)
{
    double started = Now();
    ListForEdit read = ReadListForEdit(kList, kListName, "set", true);
    std::vector<FavoEntry> after = read.entries;
    after[0].tag = "run " + std::to_string(run);
    std::string backup = RewriteList(kList, kListName, "set", read, after, FrontEnd{});
    double seconds = Now() - started;
    DeleteFileAt(backup);
    return seconds;
}

// One timed import into an empty list, as favo import makes it after reading its file.
double TimeImport(const std::string& json)
{
    ClearList(kList);
    double started = Now();
    std::vector<FavoEntry> entries = EntriesFromJson(json, "bench.json");
    for (size_t i = 0; i < entries.size(); ++i) WarnAboutEntry(entries[i], "entry", FrontEnd{});
    AppendEntries(kList, kListName, entries);
    return Now() - started;
}

constexpr size_t kRefusedEntries = 200000;

// One timed refusal of a file far longer than a list, as favo import refuses it before the lock.
double TimeImportRefusal(const std::string& json)
{
    double started = Now();
    try {
        EntriesFromJson(json, "bench.json", FAVO_MAX_ENTRIES);
    } catch (const FavoFailure& failure) {
        if (failure.code == kExitListFull) return Now() - started;
        throw;
    }
    throw FavoFailure(kExitFailed, "an import of " + std::to_string(kRefusedEntries) + " entries was not refused");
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
        WriteLock lock;
        if (!lock.Take()) {
            fprintf(stderr, "favo_bench: another program holds the write lock\n");
            return 3;
        }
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
        ClearList(kList);
        std::string refused = "[";
        for (size_t i = 0; i < kRefusedEntries; ++i)
            refused += std::string(i ? "," : "") + "{\"name\": \"e" + std::to_string(i) + "\", \"path\": \"C:\\\\x\"}";
        refused += "]";
        std::vector<double> refusals;
        for (int run = 0; run < reps; ++run) refusals.push_back(TimeImportRefusal(refused));
        printf("bench: favo-import-refusal entries=%zu ms=%.2f\n", kRefusedEntries, Median(refusals) * 1000);
        fflush(stdout);
    } catch (const FavoFailure& failure) {
        fprintf(stderr, "favo_bench: %s\n", failure.what());
        return 1;
    }
    return 0;
}
