// favo copy: every entry of one list appended to the other, or replacing it, under one
// hold of the lock.
#include <memory>

#include "commands.h"
#include "console.h"
#include "edit_words.h"
#include "list_argument.h"
#include "write_options.h"

#include "favo_failure.h"
#include "core/favorites.h"
#include "core/list_edit.h"
#include "core/list_registry.h"

namespace {
// Copies the entries of one list to the end of the other, or puts them in place of what it held.
// RunCopy builds one edit request for TO and gives it a function that reads FROM; RunEditOrFail
// calls that function during the edit, so both lists are handled under a single hold of the lock.
// The reading function also sets the number that the closing message reports.
struct CopyOptions {
    std::string from;
    std::string to;
    bool replace = false;
    WriteOptions write;
};

// Every entry of the list as the library reads it; refuses when one cannot be read, since
// writing the list elsewhere would lose it.
std::vector<FavoEntry> ReadWholeList(int list)
{
    ListRead read = ReadList(list);
    // Only the first unreadable entry is explained, as one is enough to refuse the copy.
    if (!read.unreadable.empty()) {
        UnreadableEntry why = WhyUnreadable(list, read.unreadable.front());
        throw FavoFailure(kExitFailed, why.text + ", so the list could not be written back without it; nothing "
                                       "was changed; " + AdviceFor(why, ListName(list)));
    }
    RequireNames(read.entries, ListRefOf(list));
    return read.entries;
}

void RunCopy(const CopyOptions& options)
{
    int from = ListNumber(options.from), to = ListNumber(options.to);
    std::string fromName = ListName(options.from);
    // Compares numbers, not the words typed, so "main" and "1" are seen as the same list.
    if (from == to)
        throw FavoFailure(kExitUsage, "FROM and TO are both list " + fromName + ": copy takes one list to the "
                                      "other; nothing was changed");
    EditRequest edit = WriteRequest(options.to, options.replace ? "copy --replace" : "copy", options.write);
    // Declared out here because source sets it and whileLocked prints it; it is right only once
    // source has run, which is before the report.
    long copied = 0;
    edit.whileLocked = [&](const EditOutcome& done) {
        // A replaced list holds just what the edit left in it, while an append reports its own
        // count.
        long count = options.replace ? static_cast<long>(done.step.left.size()) : done.count;
        WriteOut("Copied " + Entries(copied) + " of list " + fromName + " into list " + edit.list.name +
                 "; it holds " + Entries(count) + ".\n");
        HoldLockIfAsked(options.write.hold);
    };
    // The entries come from the other list, read under the same hold of the lock.
    auto source = [&, from] {
        // A half-written FROM is no list to copy, and its texts are written again through the
        // code pages.
        ListRef source = ListRefOf(from);
        // Asked before the entries are read, so a half-written list is refused for its mark and
        // not for some unreadable entry that the stopped edit left behind.
        RequireNoStoppedEdit(source, "copy");
        std::vector<FavoEntry> entries = ReadWholeList(from);
        // Looks at the key as the registry stores it, since the entries above have already come
        // through the library's code page and no longer show what it changed.
        RequireTextsKept(ReadStoredKey(source.keyPath), source, "copy");
        copied = static_cast<long>(entries.size());
        return entries;
    };
    // Replacing ignores the entries TO holds and appends those of FROM to an empty list. Appending
    // leaves TO's own entries alone and hands source to the request, to be called when the entries
    // are needed.
    if (options.replace) {
        edit.writesBack = false;
        edit.warn = false;
        edit.change = [&](const std::vector<FavoEntry>&) { return WithEntriesAppended({}, source(), true); };
    } else {
        edit.action = EditAction::append;
        edit.readEntries = source;
        edit.warn = false;
    }
    RunEditOrFail(edit);
}
}  // namespace

void AddCopyCommand(command_line::Command& favo, ChosenAction& chosen)
{
    // Outlives this function through the lambdas that share it.
    auto options = std::make_shared<CopyOptions>();
    auto* copy = favo.AddCommand("copy", "append every entry of list FROM to list TO, in order (or "
                                         "replace TO)");
    copy->AddOption("FROM", options->from, "the list to copy: main (or 1) or other (or 2)")
        ->Required()
        ->Choices({"main", "other", "1", "2"});
    copy->AddOption("TO", options->to, "the list to copy into: the other one")
        ->Required()
        ->Choices({"main", "other", "1", "2"});
    copy->AddFlag("--replace", options->replace, "clear TO first (its entries are kept in a JSON file in your "
                                                 "backup folder, whose path is printed)");
    AddWriteOptions(copy, options->write);
    copy->Footer(std::string("Texts pass through the library's code page again, so a list holding a text that "
                             "would not come back as stored (favo check names it) is refused before anything "
                             "changes, as is a list holding the mark of a stopped edit. With --replace: ") + kEditSafetyHelp +
                 "\nExit codes: 0 copied, 1 FROM could not be read whole or the library refused, 2 bad arguments, "
                 "a FROM favo cannot copy as it is stored (a text the code page changes, an entry without a Name, "
                 "a stopped edit's mark) or, with --replace, a list TO favo cannot replace whole, 3 lock held by another program, 4 TO "
                 "cannot take that many entries (99 at most).");
    copy->Callback([options, &chosen] { chosen = [options] { RunCopy(*options); }; });
}
