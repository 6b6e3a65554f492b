#include "entry_json.h"

#include <memory>
#include <set>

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

// "[json.exception.parse_error.101] parse error at ..." without the part in brackets.
std::string WithoutExceptionName(const std::string& what)
{
    return what.rfind("[json.exception.", 0) == 0 && what.find("] ") != std::string::npos
               ? what.substr(what.find("] ") + 2)
               : what;
}

// A parser callback that refuses an object holding one key twice, which the parser would take
// with the last one winning ("name": "first", "name": "second" adds "second" silently).
json::parser_callback_t DuplicateKeyRefusal(const std::string& fileName)
{
    struct Container {
        bool object;
        std::set<std::string> keys;
    };
    auto open = std::make_shared<std::vector<Container>>();
    auto entries = std::make_shared<size_t>(0);  // objects begun directly in the top array
    return [fileName, open, entries](int, json::parse_event_t event, json& parsed) {
        switch (event) {
        case json::parse_event_t::object_start:
            if (open->size() == 1 && !open->front().object) ++*entries;
            open->push_back({true, {}});
            break;
        case json::parse_event_t::array_start: open->push_back({false, {}}); break;
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
            if (!open->empty()) open->pop_back();
            break;
        case json::parse_event_t::key:
            if (!open->empty() && !open->back().keys.insert(parsed.get<std::string>()).second) {
                std::string where = open->size() == 2 && !open->front().object
                                        ? "entry " + std::to_string(*entries)
                                        : "an object";
                Refuse(fileName, where + " has the key \"" + parsed.get<std::string>() +
                                     "\" twice; keep one of them");
            }
            break;
        case json::parse_event_t::value: break;
        }
        return true;
    };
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
        document = json::parse(utf8, DuplicateKeyRefusal(fileName));
    } catch (const json::parse_error& e) {
        Refuse(fileName, "not valid JSON (" + WithoutExceptionName(e.what()) + ")");
    } catch (const json::out_of_range& e) {
        // A number too large for a double (1e999999): the parser takes it as JSON, favo cannot.
        std::string what = e.what();
        size_t open = what.find('\''), close = what.rfind('\'');
        std::string number = open < close ? " " + what.substr(open + 1, close - open - 1) : "";
        Refuse(fileName, "the number" + number + " is too large to be read (an entry holds texts, and its \"number\" "
                         "is only read to be ignored)");
    } catch (const json::exception& e) {
        Refuse(fileName, "not JSON favo can read (" + WithoutExceptionName(e.what()) + ")");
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
