// Where a text may be cut, for a shortened title or a line break: never inside a surrogate
// pair, nor between a character and the marks, joiners and selectors that belong to it.
#pragma once
#include <cstddef>
#include <string>

// True when `text` may be cut before its unit at `at` (0 < at < size): not inside a surrogate
// pair, not before a combining mark, a joiner, a variation selector or an emoji modifier, and
// not after a joiner.
bool MayCutBefore(const std::wstring& text, size_t at);
