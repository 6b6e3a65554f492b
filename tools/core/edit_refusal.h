// Why the core did not do an edit, as a kind and its facts: each front end says it in words
// of its own (favo: an exit code and a sentence; the window: a sentence of its resources).
// The facts are data (numbers, names, texts, what changed in the list key as KeyChange kinds),
// never a sentence nor a front end's command or option.
#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "edit_reversal.h"
#include "entry.h"
#include "failure.h"
#include "list_findings.h"
#include "unlocked_writes.h"

enum class RefusalKind {
    lockHeld,            // another program holds the write lock (waitedSeconds: after waiting so long)
    changedSince,        // a program that ignores the lock changed the list after the edit read it;
                         // `changes` says how; nothing of it was overwritten, and nothing changed
    mayBeOverwritten,    // a program that ignores the lock set a value in entry `number` just as the edit
                         // deleted it: the edit stopped and put the list back as it was read, and what
                         // that program wrote there may be lost; `backup`
    changedWhileWriting, // found once the edit had written: `changes` (what differs), `backup`
    writerInTheWay,      // the edit stopped halfway: entry `number` was made by a program that ignores
                         // the lock where the edit was writing (`number` -1: a key of such a program
                         // filled the list before the edit had written it whole); the list is left
                         // as it is, marked, and `backup` holds it as it was; `name` is what that
                         // program wrote
    needsRepair,         // the list holds what keeps every edit but repair from it (carried_entries.h,
                         // BlocksEveryEdit): `findings` (what a check finds)
    entryNotWritable,    // the edit `who` would write entry `number` again (`name`: its Name text, if
                         // any), and it holds what the library cannot write: `findings` are the values
                         // it would lose, or the keys of its own that a rewrite never drops; `count` > 1
                         // when that many entries read as it does and are stored otherwise, so the edit
                         // cannot tell which one it moves
    textNotStorable,     // the edit `who` would write texts of the list back changed (the code page
                         // cannot hold them): the `findings` of check, one each
    stoppedEditMark,     // the list holds the mark of a stopped edit (`detail` says which), and the
                         // edit `who` would only append to a list that may be half written
    full,                // `count` kept and `added` more would pass `limit`
    noSuchEntry,         // no entry `number` in a list of `count`
    noName,              // entry `number` has no Name text, which the library cannot write
    entryGone,           // the entry named `name` that the edit picked is no longer in the list
    entryChanged,        // another program changed in place the entry the edit picked, at row `number`:
                         // `entries` holds it as seen, as the edit wanted it, and as it is now
    atEnd,               // the picked entries are at the top (`number` -1) or bottom (1) already
    keyInTheWay,         // the library found entry key `number` there already although the list counts
                         // `count`: a gap or an entry beyond the count; `added` were appended before it
    backupGone,          // the backup `file` to put back is no longer in the backup folder (pruned)
    backupUnusable,      // the backup `file` of the stopped edit `who` cannot be used: `detail`; the list
                         // was left as it is
    cannotTakeBack,      // an undo or redo would take back another program's change: `takeBack` says how
    badInput,            // a file or backup cannot be used: `detail` says why; nothing changed
    failed,              // the library or the registry did not do it: `detail` (and `call`) says what
                         // and what was changed; `putBack` when the list was put back as it was, else
                         // `putBackDetail` (`putBackCall`) says why not; `backup` holds it as the edit
                         // found it. With `changes` and no `detail`: a program that ignores the lock
                         // changed the list, and putting back what the edit had deleted failed
};

struct EditRefusal {
    RefusalKind kind = RefusalKind::failed;
    std::string list;                  // "main" or "other"
    std::string who;                   // the edit as its mark names it: "favo set"
    std::vector<KeyChange> changes;    // in order
    std::vector<Finding> findings;
    std::vector<FavoEntry> entries;
    long number = 0, count = 0, added = 0, limit = 0, waitedSeconds = 0;
    std::string name;      // an entry's Name
    std::string backup;    // the list as the edit found it
    std::string file;
    std::string detail;    // a failure's own words
    std::optional<TakeBackRefusal> takeBack;
    FailureFact fact = FailureFact::none;  // badInput, failed: what a front end may add advice for
    bool nothingChanged = false;  // failed before the first change
    // full, keyInTheWay, failed: the library refused to add entry `number` (full: the list held
    // `limit`) after `added` of the edit's entries.
    bool addRefused = false;
    FailedCall call;       // badInput, failed: the call that failed, as facts (Step::none: `detail` alone says it)
    bool putBack = false;
    std::string putBackDetail;
    FailedCall putBackCall;
};

// How the core's steps refuse on their way; the edit call turns it into its outcome.
struct EditRefused : std::runtime_error {
    explicit EditRefused(EditRefusal why) : std::runtime_error("edit refused"), refusal(std::move(why)) {}
    EditRefusal refusal;
};

// The first `shown` phrases joined by "; ", and "; and N more" for the rest.
inline std::string FirstPhrases(const std::vector<std::string>& phrases, size_t shown = 3)
{
    std::string joined;
    for (size_t i = 0; i < phrases.size() && i < shown; ++i) joined += (i ? "; " : "") + phrases[i];
    if (phrases.size() > shown) joined += "; and " + std::to_string(phrases.size() - shown) + " more";
    return joined;
}

[[noreturn]] inline void Refuse(EditRefusal refusal)
{
    throw EditRefused(std::move(refusal));
}
