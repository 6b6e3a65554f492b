// favo's words for the core's edits: each refusal kind (core/edit_refusal.h) as favo's exit
// code and a sentence that says what was refused, why, and which favo command helps.
#pragma once
#include <string>

#include "core/edit_refusal.h"
#include "favo_failure.h"
#include "core/list_registry.h"
#include "core/list_transaction.h"

// The option of favo set that gives the value `valueName` ("URL": "--url"); "" for a value that
// is none of the five.
std::string OptionOfValue(const std::string& valueName);

// The closing words of a refusal caused by an entry favo cannot read or delete.
std::string SeeCheck(const std::string& listName);

// What helps with an entry the library cannot read: favo cannot mend access rights.
std::string AdviceFor(const UnreadableEntry& why, const std::string& listName);

// The refusal as favo says it, and the exit code it ends with.
ExitCode ExitCodeOf(const EditRefusal& refusal);
std::string RefusalSentence(const EditRefusal& refusal);
[[noreturn]] void FailWith(const EditRefusal& refusal);

// Runs the edit with favo as the front end; ends favo with the refusal's code and sentence
// when it is refused.
EditOutcome RunEditOrFail(const EditRequest& request);
// Runs other work under the write lock, ending favo in the same way when the lock is held.
void UnderWriteLockOrFail(long waitSeconds, const std::function<void()>& work);
