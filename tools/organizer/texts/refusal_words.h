// The window's sentences for the core's refusals (core/edit_refusal.h): what was refused, why,
// and what the user can do in the window, never a favo command.
#pragma once
#include <string>

#include "core/edit_refusal.h"

// Follows "Remove “Bravo” was not done. " and the like (its first letter made a capital);
// ends with a full stop.
std::wstring RefusalText(const EditRefusal& refusal);
