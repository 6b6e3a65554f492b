// A failure of the core (core/failure.h) in the window's words: from the facts of the call that
// failed, with Windows' own text for its error code in the window's language; the core's
// message where it gives no facts.
#pragma once
#include <string>

#include "core/failure.h"

// Windows' message for `error` in the window's language (Wine and Windows ship them translated),
// else as FormatMessage falls back (the thread's, the user's, the system's language, English),
// else "Windows error N"; without its closing full stop.
std::wstring SystemErrorText(unsigned long error);
// The call's words; else the fact's, `subject` naming what it is about; else `message` (the
// core's).
std::wstring FailedCallText(const FailedCall& call, const std::string& message, FailureFact fact = FailureFact::none,
                            const std::string& subject = "");
std::wstring FailureText(const CoreFailure& failure);
