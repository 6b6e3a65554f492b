// The edits that the user confirmed while another program held the write lock: they wait in
// the order they were given and are done one by one once it is free. None is ever dropped
// without a word: Esc drops them all and the status bar says how many.
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "edits/list_edits.h"

class WaitingEdits {
public:
    bool empty() const { return edits_.empty(); }
    void Add(ListEdit edit);
    // The first to be done, taken off; PutBack returns it to the front when the lock was taken
    // again meanwhile.
    ListEdit TakeFirst();
    void PutBack(ListEdit edit) { edits_.push_front(std::move(edit)); }
    // Drops them all: how many there were.
    size_t DropAll();
    // One taken off the queue was done, leaving its list from `found` to `left`. Kept while
    // edits wait, for TakenAwayBy.
    void Done(const ListEdit& edit, const std::vector<FavoEntry>& found, const std::vector<FavoEntry>& left);
    // The words of an edit done from the queue that removed or changed one of the entries
    // that `edit` acts on; nullopt when none did.
    std::optional<std::wstring> TakenAwayBy(const ListEdit& edit) const;
    // For the status bar: "Waiting for the lock to remove entry 1 (\"A\") (Esc stops waiting)."
    // or "Waiting for the lock to do 2 edits, first remove ... (Esc drops them)."; "" when none.
    std::wstring StatusText() const;
    // What closing the window asks while edits wait: "1 edit you confirmed waits for ...".
    std::wstring CloseQuestion() const;

private:
    struct DoneEdit {
        int list;
        std::wstring what;
        std::vector<FavoEntry> found, left;
    };
    std::deque<ListEdit> edits_;
    std::vector<DoneEdit> done_;  // since the queue was last empty
};

// "Stopped waiting: 2 edits were dropped, not done." for the status bar.
std::wstring DroppedText(size_t dropped);
