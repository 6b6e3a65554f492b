// What favo count, list, show and export say on standard error about a list they read through
// the library: the mark of an edit that was stopped (the list may be half-written), and each
// text that this code page does not give back as the registry keeps it.
#pragma once
#include <optional>
#include <string>

#include "core/list_registry.h"

// The list key as the registry keeps it, read before the library reads the entries; throws
// FavoFailure (failed) when this account may not read it, which the library's calls would
// report as an empty list. When an entry key cannot be read, only the list key's own values.
std::optional<StoredKey> ReadListKeyForReading(int list);

// Warns of the stopped edit's mark, and, for entry `only` (0: every entry), of the texts.
void WarnAboutListKey(int list, const std::optional<StoredKey>& key, long only = 0);
