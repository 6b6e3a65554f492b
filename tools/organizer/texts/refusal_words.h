// Why an edit of entries the user chose was not done, when the list is no longer as the
// window showed it: another program changed the entry, or an edit of this window's own that
// waited for the lock before it did.
#pragma once
#include <string>

#include "core/edit_refusal.h"
#include "core/entry.h"

// "Remove entry 2 ..." of "remove entry 2 ...".
std::wstring Capitalized(std::wstring text);

// What another program changed in an entry: "its TAG is now “x”", "its URL has no text now",
// "its Name and TAG were changed".
std::wstring ChangedTextsWords(const FavoEntry& seen, const FavoEntry& now);
// The Edit dialog's entry changed by another program while it was open, so that it opens
// again: "Another program changed entry 2 (“B”) while you edited it: its TAG is now “x”. ..."
std::wstring EditedMeanwhileText(const FavoEntry& seen, const FavoEntry& now);
// `what` refused since another program changed its entry meanwhile.
std::wstring ChangedMeanwhileText(const std::wstring& what, const FavoEntry& seen, const FavoEntry& now);
// `what` refused since `by`, an edit of this window that waited for the lock before it,
// removed or changed its entry first.
std::wstring TakenAwayText(const std::wstring& what, const std::wstring& by);

// The window's sentence for a refusal of the core (core/edit_refusal.h): what was refused, why,
// and what the user can do in the window, never a favo command. It follows "Remove “Bravo” was
// not done. " and the like (its first letter made a capital), and ends with a full stop.
std::wstring RefusalText(const EditRefusal& refusal);
// What the window adds for a fact of a failure of the core (core/failure.h): " Windows lets
// this account neither read nor change that key..." for a key whose access is denied, with its
// space before it; "" for the others.
std::wstring FailureAdvice(FailureFact fact);
