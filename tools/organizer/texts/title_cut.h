// A title that names an entry, cut to fit a window's caption: the name loses its end, with
// "…" in its place, while the words around it stay whole. A cut never splits a surrogate pair
// or a character from the marks, joiners and selectors that belong to it.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

struct TitleParts {
    std::wstring before;  // "Edit entry 2 (\""
    std::wstring name;    // the part that may be cut
    std::wstring after;   // "\")"
};

// The whole title when `fits` takes it; else the longest cut of the name that fits, and when
// none does, the name as "…" alone.
std::wstring TitleCutToFit(const TitleParts& parts, const std::function<bool(const std::wstring&)>& fits);
