#include "entry_json.h"

#include <map>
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
[[noreturn]] void Refuse(const std::string& fileName, const std::string& problem,
                         FailedCall::Step step = FailedCall::Step::pastedJson)
{
    throw CoreFailure(FailureKind::badInput, fileName + ": " + problem + "; nothing was changed", FailedCall{step, fileName});
}

// "[json.exception.parse_error.101] parse error at ..." without the part in brackets.
std::string WithoutExceptionName(const std::string& what)
{
    return what.rfind("[json.exception.", 0) == 0 && what.find("] ") != std::string::npos
               ? what.substr(what.find("] ") + 2)
               : what;
}

// A key in quotes as JSON writes it, so that a NUL or a control character in it shows as
// \u0000 instead of cutting the message short.
std::string Shown(const std::string& key)
{
    return json(key).dump(-1, ' ', false, json::error_handler_t::replace);
}

const EntryField* FieldOfKey(const std::string& key)
{
    for (const EntryField& field : kEntryFields)
        if (key == field.jsonKey) return &field;
    return nullptr;
}

// The parser's events turned into entries as they come, so that a file of any length is read
// in one pass and kept only as its entries (the parser's own tree, built with a callback,
// looks through the whole array again after each object: 200,000 entries took minutes).
// A key held twice by one object is refused at once, since the parser would take the last
// one silently. Any other problem of the entries is remembered, the first one in file order,
// and told once the whole text is known to be JSON.
class EntriesReader {
public:
    EntriesReader(const std::string& fileName, size_t most) : fileName_(fileName), most_(most) {}

    bool null() { return Value(Kind::null); }
    bool boolean(bool) { return Value(Kind::other); }
    bool number_integer(json::number_integer_t) { return Value(Kind::other); }
    bool number_unsigned(json::number_unsigned_t) { return Value(Kind::other); }
    bool number_float(json::number_float_t, const std::string&) { return Value(Kind::other); }
    bool binary(json::binary_t&) { return Value(Kind::other); }
    bool string(std::string& text) { return Value(Kind::text, &text); }
    bool start_object(size_t)
    {
        Value(Kind::object);
        if (InTopArray()) members_.clear();
        open_.push_back({true, {}});
        return true;
    }
    bool start_array(size_t)
    {
        Value(Kind::array);
        open_.push_back({false, {}});
        return true;
    }
    bool key(std::string& name)
    {
        if (!open_.back().keys.insert(name).second) {
            std::string where = InEntry() ? Where() : "an object";
            Refuse(fileName_, where + " has the key " + Shown(name) + " twice; keep one of them");
        }
        key_ = name;
        return true;
    }
    bool end_object()
    {
        open_.pop_back();
        if (InTopArray()) TakeEntry();
        return true;
    }
    bool end_array()
    {
        open_.pop_back();
        return true;
    }
    template <class Exception>
    bool parse_error(size_t, const std::string&, const Exception& e)
    {
        if (e.id >= 400 && e.id < 500) {
            // A number too large for a double (1e999999): the parser takes it as JSON, favo cannot.
            std::string what = e.what();
            size_t open = what.find('\''), close = what.rfind('\'');
            std::string number = open < close ? " " + what.substr(open + 1, close - open - 1) : "";
            Refuse(fileName_, "the number" + number + " is too large to be read (an entry holds texts, and its "
                              "\"number\" is only read to be ignored)");
        }
        Refuse(fileName_, "not valid JSON (" + WithoutExceptionName(e.what()) + ")", FailedCall::Step::badJson);
    }

    // Once the whole text has been read as JSON: the entries, or the first problem.
    std::vector<FavoEntry> Entries()
    {
        if (!problem_.empty()) Refuse(fileName_, problem_);
        if (count_ > most_)
            throw CoreFailure(FailureKind::full, fileName_ + " holds " + std::to_string(count_) + " entries, and a list "
                                             "takes " + std::to_string(most_) + " at most; nothing was changed",
                              FailedCall{FailedCall::Step::tooManyEntries, fileName_, 0, static_cast<long>(most_),
                                         static_cast<long>(count_)});
        return std::move(entries_);
    }

private:
    enum class Kind { null, text, object, array, other };
    struct Member {
        Kind kind;
        std::string text;
    };
    struct Container {
        bool object;
        std::set<std::string> keys;
    };

    bool InTopArray() const { return open_.size() == 1 && !open_.front().object; }
    // Directly in an object that is an element of the top array.
    bool InEntry() const { return open_.size() == 2 && !open_.front().object && open_.back().object; }
    std::string Where() const { return "entry " + std::to_string(count_ + 1); }

    void Remember(const std::string& problem)
    {
        if (problem_.empty()) problem_ = problem;
    }

    // A value begins: the whole document, an element of the top array, or a member of an
    // entry. Values further in are only parsed.
    bool Value(Kind kind, const std::string* text = nullptr)
    {
        if (open_.empty()) {
            if (kind != Kind::array) Remember("expected a JSON array of entries");
        } else if (InTopArray()) {
            if (kind != Kind::object) {
                Remember(Where() + " is not an object");
                ++count_;
            }
        } else if (InEntry()) {
            members_[key_] = {kind, text ? *text : std::string()};
        }
        return true;
    }

    // An entry's members are checked in the order of their keys, as JSON objects sort them.
    void TakeEntry()
    {
        std::string where = Where();
        ++count_;
        if (!problem_.empty()) return;
        FavoEntry entry;
        for (const auto& [key, member] : members_) {
            if (key == "number") continue;
            const EntryField* field = FieldOfKey(key);
            if (!field)
                return Remember(where + " has the unknown key " + Shown(key) +
                                " (known: number, name, cabiPath, path, url, tag)");
            if (member.kind == Kind::null) continue;
            if (member.kind != Kind::text) return Remember(where + ": \"" + key + "\" must be a text or null");
            if (member.text.find('\0') != std::string::npos)
                return Remember(where + ": \"" + key + "\" holds a NUL character (\\u0000), where the library's "
                                "texts end, so what follows it would be lost; remove it");
            entry.*field->text = member.text;
        }
        if (!entry.name) return Remember(where + " has no \"name\" text");
        entry.number = static_cast<long>(count_);
        if (entries_.size() < most_) entries_.push_back(std::move(entry));
    }

    std::string fileName_;
    size_t most_;
    std::vector<Container> open_;
    std::map<std::string, Member> members_;  // of the entry being read
    std::string key_;
    size_t count_ = 0;  // elements of the top array so far
    std::vector<FavoEntry> entries_;
    std::string problem_;
};
}  // namespace

std::vector<FavoEntry> EntriesFromJson(const std::string& utf8, const std::string& fileName, size_t most)
{
    EntriesReader reader(fileName, most);
    json::sax_parse(utf8, &reader);
    return reader.Entries();
}
