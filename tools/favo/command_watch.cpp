// favo watch: prints how a list differs each time it changes, one line per entry that was
// added, changed or removed, until Ctrl+C. It waits as the organizer's window does (the core's
// ListChangeWait), never polling the list.
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "console.h"
#include "list_argument.h"
#include "table.h"

#include "core/change_count.h"
#include "favo_failure.h"
#include "core/favorites.h"
#include "core/list_change_wait.h"
#include "core/lock_probe.h"
#include "core/windows_error.h"

namespace {
struct WatchOptions {
    std::string list;
    bool json = false;
};

constexpr DWORD kRecheckMs = 50;

// A change seen while a writer holds the lock is read once it lets go (a rewrite clears the
// list before it writes it back), or this long after the writer was first seen at the latest.
// Tests lengthen it (FAVO_WATCH_DEFER_MS) so that a writer slowed down by a busy machine is
// never read halfway.
DWORD LongestDeferMs()
{
    static const DWORD longest = [] {
        const char* set = std::getenv("FAVO_WATCH_DEFER_MS");
        return set ? static_cast<DWORD>(std::strtoul(set, nullptr, 10)) : kLongestChangeDeferMs;
    }();
    return longest;
}

HANDLE g_stop = nullptr;

BOOL WINAPI StopOnCtrlC(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) return FALSE;
    SetEvent(g_stop);
    return TRUE;
}

struct Change {
    const char* what;  // "added", "changed", "removed"
    long number;
    const FavoEntry* entry;  // as it is now, or as it was for "removed"
};

std::vector<Change> Changes(const std::vector<FavoEntry>& before, const std::vector<FavoEntry>& after)
{
    std::vector<Change> changes;
    for (size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
        long number = static_cast<long>(i + 1);
        if (i >= before.size()) changes.push_back({"added", number, &after[i]});
        else if (i >= after.size()) changes.push_back({"removed", number, &before[i]});
        else if (!(before[i] == after[i])) changes.push_back({"changed", number, &after[i]});
    }
    return changes;
}

// `read` counts the reads that found differences, from 1: the lines of one read share it.
std::string Line(const Change& change, const std::string& listName, bool json, long read)
{
    if (json) {
        nlohmann::ordered_json entry;
        for (const EntryField& field : kEntryFields) {
            const auto& text = (*change.entry).*field.text;
            entry[field.jsonKey] = text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
        }
        nlohmann::ordered_json line = {{"list", listName}, {"change", change.what}, {"number", change.number},
                                       {"entry", entry}, {"read", read}};
        return line.dump() + "\n";
    }
    return "list " + listName + ": entry " + std::to_string(change.number) + " " + change.what + ": " +
           QuotedText(change.entry->name.value_or("")) + "\n";
}

// The list once no writer is halfway through a change: while another program holds the lock
// it waits (LongestDeferMs at most), and a read that a change or a take of the lock came
// during is made again, since a writer that took the lock just after the look at it may have
// been read half done. Nothing once Ctrl+C stops the watch.
std::optional<ListRead> SettledRead(ListChangeWait& wait, int list)
{
    std::optional<DWORD> since;  // when a writer was first seen at work
    auto late = [&] { return since && GetTickCount() - *since >= LongestDeferMs(); };
    for (;;) {
        while (!late() && LockLooksHeld()) {
            if (!since) since = GetTickCount();
            if (wait.Wait(g_stop, kRecheckMs) == ListChangeWait::Woken::stopped) return std::nullopt;
        }
        ListRead read = ReadList(list);
        PauseForTest("watch-read-made");
        if (late()) return read;
        ListChangeWait::Woken after = wait.Wait(g_stop, 0);
        if (after == ListChangeWait::Woken::stopped) return std::nullopt;
        if (after != ListChangeWait::Woken::changed && !LockLooksHeld()) return read;
        if (!since) since = GetTickCount();
    }
}

void RunWatch(const WatchOptions& options)
{
    int list = ListNumber(options.list);
    std::string name = ListName(options.list);
    g_stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(StopOnCtrlC, TRUE);
    ListChangeWait wait;  // armed before the first read, so no change falls between
    if (!wait.armed())
        throw FavoFailure(kExitFailed, "cannot watch the registry for changes (" +
                                           WindowsErrorText(GetLastError()) + ")");
    std::vector<FavoEntry> shown = ReadList(list).entries;
    long reads = 0;
    WriteErr("favo: watching list " + name + " (" + Entries(static_cast<long>(shown.size())) +
             "); Ctrl+C stops\n");
    for (;;) {
        ListChangeWait::Woken woken = wait.Wait(g_stop, INFINITE);
        if (woken == ListChangeWait::Woken::stopped) return;
        if (woken != ListChangeWait::Woken::changed)
            throw FavoFailure(kExitFailed, "the wait for changes failed (" +
                                               WindowsErrorText(GetLastError()) + "); list " + name + " is no longer watched");
        std::optional<ListRead> read = SettledRead(wait, list);
        if (!read) return;
        std::vector<Change> changes = Changes(shown, read->entries);
        if (!changes.empty()) {
            ++reads;
            // What was read is compared with what was read before, not change by change: changes
            // made close together arrive as one step, and the reader is told so.
            std::string lines;
            if (changes.size() > 1 && !options.json)
                lines = "list " + name + ": several changes at once (" + Entries(static_cast<long>(changes.size())) +
                        " differ from the last read):\n";
            for (const Change& change : changes) lines += Line(change, name, options.json, reads);
            WriteOut(lines);
        }
        shown = std::move(read->entries);
    }
}
}  // namespace

void AddWatchCommand(command_line::Command& favo, ChosenAction& chosen)
{
    auto options = std::make_shared<WatchOptions>();
    auto* watch = favo.AddCommand("watch", "print how a list differs each time it changes, until Ctrl+C");
    AddListArgument(watch, options->list);
    watch->AddFlag("--json", options->json,
                   "print one JSON object a line: {list, change, number, entry {name, cabiPath, path, url, tag}, "
                   "read}, where read counts the reads that found differences");
    watch->Footer("When the registry says the list changed, favo reads it again and prints how it differs from what it "
                  "read before: one line for each entry added, changed or removed, \"list main: entry 4 added: "
                  "\"Name\"\" (entries are numbered by place, so removing one in the middle changes those after it). "
                  "It shows differences, not each change: changes made close together, by one program or several, "
                  "show as one step, and an entry added and removed again between two reads not at all (200 quick "
                  "adds and a few clears can show as far fewer lines). A read that finds more than one difference "
                  "says so first: \"list main: several changes at once (3 entries differ from the last read):\"; "
                  "with --json, the lines of one read share their \"read\" number. A change made while the writer "
                  "still holds the write lock is printed once it lets go, half a second later at most, and a read "
                  "during which the list changed again is made again.\nExit codes: "
                  "0 stopped with Ctrl+C, 1 the registry could not be watched, 2 bad arguments.");
    watch->Callback([options, &chosen] { chosen = [options] { RunWatch(*options); }; });
}
