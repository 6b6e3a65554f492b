// Whether a named kernel object exists, told from the object manager's directory listing
// alone. Opening an object to look holds it alive while the handle is open, which, for an
// object whose existence is a lock, refuses a writer arriving meanwhile; a listing opens
// nothing but the directory.
#pragma once

#include <optional>
#include <string_view>

// Whether an object of any kind is named exactly `name`, case included, in the global
// namespace, where "Global\" names live. Empty when the directory cannot be listed.
std::optional<bool> GlobalObjectExists(std::wstring_view name);
