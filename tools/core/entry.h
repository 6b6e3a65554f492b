// One favorite as favo handles it: its number and five texts in UTF-8, nullopt where the
// list holds no text.
#pragma once
#include <array>
#include <optional>
#include <string>

struct FavoEntry {
    long number = 0;
    std::optional<std::string> name, cabiPath, path, url, tag;
    friend bool operator==(const FavoEntry&, const FavoEntry&) = default;
};

struct EntryField {
    const char* jsonKey;    // key in favo's JSON files
    const char* valueName;  // value name in the registry, as users see it in warnings
    std::optional<std::string> FavoEntry::*text;
};

// The five texts in the library's order.
inline constexpr std::array<EntryField, 5> kEntryFields = {{
    {"name", "Name", &FavoEntry::name},
    {"cabiPath", "CabiPath", &FavoEntry::cabiPath},
    {"path", "Path", &FavoEntry::path},
    {"url", "URL", &FavoEntry::url},
    {"tag", "TAG", &FavoEntry::tag},
}};
