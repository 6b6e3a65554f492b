#include "entry_json.h"

#include <nlohmann/json.hpp>

#include "failure.h"

using nlohmann::json;

std::string EntriesToJson(const std::vector<FavoEntry>& entries)
{
    // Keys in the library's order rather than sorted.
    using ordered = nlohmann::ordered_json;
    ordered array = ordered::array();
    for (const FavoEntry& entry : entries) {
        ordered object = ordered::object();
        object["number"] = entry.number;
        for (const EntryField& field : kEntryFields) {
            const auto& text = entry.*field.text;
            object[field.jsonKey] = text ? ordered(*text) : ordered(nullptr);
        }
        array.push_back(std::move(object));
    }
    return array.dump(2, ' ', false) + "\n";
}

namespace {
[[noreturn]] void Refuse(const std::string& fileName, const std::string& problem)
{
    throw FavoFailure(kExitUsage, fileName + ": " + problem + "; nothing was changed");
}

const EntryField* FieldOfKey(const std::string& key)
{
    for (const EntryField& field : kEntryFields)
        if (key == field.jsonKey) return &field;
    return nullptr;
}
}  // namespace

std::vector<FavoEntry> EntriesFromJson(const std::string& utf8, const std::string& fileName)
{
    json document;
    try {
        document = json::parse(utf8);
    } catch (const json::parse_error& e) {
        Refuse(fileName, std::string("not valid JSON (") + e.what() + ")");
    }
    if (!document.is_array()) Refuse(fileName, "expected a JSON array of entries");
    std::vector<FavoEntry> entries;
    for (size_t i = 0; i < document.size(); ++i) {
        const json& object = document[i];
        std::string where = "entry " + std::to_string(i + 1);
        if (!object.is_object()) Refuse(fileName, where + " is not an object");
        FavoEntry entry;
        for (const auto& [key, value] : object.items()) {
            if (key == "number") continue;
            const EntryField* field = FieldOfKey(key);
            if (!field)
                Refuse(fileName, where + " has the unknown key \"" + key +
                                     "\" (known: number, name, cabiPath, path, url, tag)");
            if (value.is_null()) continue;
            if (!value.is_string()) Refuse(fileName, where + ": \"" + key + "\" must be a text or null");
            entry.*field->text = value.get<std::string>();
        }
        if (!entry.name) Refuse(fileName, where + " has no \"name\" text");
        entry.number = static_cast<long>(i + 1);
        entries.push_back(std::move(entry));
    }
    return entries;
}
