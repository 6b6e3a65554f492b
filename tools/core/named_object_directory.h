// Whether a named kernel object exists, told without a handle to it. Opening an object to
// look holds it alive while the handle is open, which, for an object whose existence is a
// lock, refuses a writer arriving meanwhile.
//
// The look asks the object manager for the name as a directory: a name that is there but is
// no directory answers "type mismatch" and gives no handle, so nothing is held; the object
// manager finds the name by its hash, one call whatever else the directory holds. Where that
// answer cannot be read, the directory is listed instead (which opens nothing but the
// directory), as many entries a call as the system gives.
#pragma once

#include <optional>
#include <string_view>

// Whether an object of any kind is named exactly `name` in the global namespace, where
// "Global\" names live, compared as Windows compares the names of these objects. Empty when
// neither the look nor the listing can tell.
std::optional<bool> GlobalObjectExists(std::wstring_view name);

// The same told from the directory's listing alone, name for name, case included (what
// GlobalObjectExists falls back to; tests hold the two to the same answers). Empty when the
// directory cannot be listed.
std::optional<bool> GlobalObjectListed(std::wstring_view name);
