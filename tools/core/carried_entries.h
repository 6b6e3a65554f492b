// Entries that the library cannot write back as the registry keeps them (a value of another
// type than REG_SZ, a text without its NUL or going on after one, a value beside the five, a
// key inside the entry), and what a rewrite does with them. The library only appends, so a
// rewrite deletes the entries from the first one it changes to the last and writes them again:
// an entry of that kind that only moves is carried over to its new number as stored, value by
// value (type and bytes); one that the edit removes goes (the backup keeps it); and one that the
// edit would write again through the library with one of those values left as it is, or one that
// holds a key of its own (which a rewrite never drops), is refused before any change. Check and
// repair report such entries; repair cannot mend them, and they do not keep the other entries
// from being edited.
#pragma once
#include <string>
#include <vector>

#include "entry.h"
#include "list_findings.h"
#include "list_ref.h"
#include "list_registry.h"

// Whether a finding keeps every edit but repair from the list: an edit that was stopped (the
// list may be half-written), a repair that was stopped, a numbering that the library cannot
// follow (a gap, an entry beyond the count or past 99, a key that is not an entry, which raises
// the count), or a value of the list key that takes the mark's name. The others concern one
// entry, or one value of the list key, and no edit writes them but one that rewrites that entry.
bool BlocksEveryEdit(const Finding& finding);

// Whether a finding makes its entry one that only this module writes back (the library
// cannot): every entry-level finding but "no-name" and "code-page", which the edit refuses in
// its own words when it would write them back.
bool MakesEntryUnwritable(const Finding& finding);

// The row (from 0) of the list's entries that a finding of an entry concerns; -1 for a finding
// of the list key.
long RowOfFinding(const Finding& finding);

// How a rewrite writes `after` from row `keep` on.
struct CarryPlan {
    // For each row of `after`: the entry key to write there as stored, or nullptr where the
    // library writes the row's texts.
    std::vector<const StoredKey*> carried;
    // The findings that the list as written holds again: those of the list key's values and of
    // the entries before `keep`, and those of the entries carried over, keyed by their new numbers.
    std::vector<Finding> expected;
};

// The plan for rewriting the list key `key` (whose entries the library reads as `before`) as
// `after`, rows before `keep` staying as they are; `rewritten` is the row whose entry the edit
// gave other texts in place (-1: none). An unwritable entry from `keep` on is found in `after`
// by its texts as read. Refuses (entryNotWritable), before any change, where a value or key of
// such an entry would be lost: it is rewritten with such a value left as it is, it holds a key
// of its own, or it reads as another entry of the rewritten rows that is stored otherwise.
CarryPlan PlanCarry(const ListRef& list, const std::string& command, const StoredKey& key,
                    const std::vector<FavoEntry>& before, const std::vector<FavoEntry>& after, long keep,
                    int rewritten);
