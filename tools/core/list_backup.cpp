/*
 * Writes a list key as JSON and reads it back. On the way out, ReachOf measures the key and
 * PastTheBounds judges it before KeyToJson recurses through it; the finished text is then measured
 * too. On the way in, the length is checked, then BoundedShape judges the text by the same
 * PastTheBounds while no tree exists yet, and only then is the tree built and turned into a
 * StoredKey by Reader. Keep that order: KeyToJson and Reader::Key both recurse once per key level,
 * and the earlier checks are what limit their depth.
 */
#include "list_backup.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <optional>
#include <set>

#include "backup_files.h"
#include "failure.h"
#include "utf8.h"

using ordered = nlohmann::ordered_json;

namespace {
constexpr char kFormat[] = "favo list key backup";
constexpr char kHexDigits[] = "0123456789abcdef";

// Goes byte by byte as unsigned char: a signed one would make 0xE9 negative, and its shift a
// negative index. 0xE9 gives digits 14 and 9, "e9". Reader::Bytes undoes this.
std::string Hex(const std::string& bytes)
{
    std::string hex;
    for (unsigned char byte : bytes) {
        hex += kHexDigits[byte >> 4];
        hex += kHexDigits[byte & 15];
    }
    return hex;
}

// The data of a REG_SZ or REG_EXPAND_SZ value as its text, when it is UTF-16 ending in a NUL
// that the text's UTF-8 form gives back exactly: a quarter of the size of its hexadecimal
// digits. (A NUL inside travels in JSON as \u0000.)
std::optional<std::string> DataAsText(const StoredValue& value)
{
    const std::string& data = value.data;
    // Fewer than two bytes cannot hold the closing NUL, and an odd number is not whole UTF-16
    // units; such data goes out as hexadecimal digits instead.
    if ((value.type != REG_SZ && value.type != REG_EXPAND_SZ) || data.size() < 2 || data.size() % 2) return {};
    std::wstring wide(data.size() / 2, L'\0');
    std::memcpy(wide.data(), data.data(), data.size());
    if (wide.back() != L'\0') return {};
    // Takes off just the last NUL, which TextData puts back; one before it stays part of the text.
    // The six bytes 61 00 62 00 00 00 become "ab".
    wide.pop_back();
    std::string utf8 = Utf8FromWide(wide);
    // The way back is tried here, so a text that the conversion would alter is kept as bytes
    // rather than restored changed.
    if (WideFromUtf8(utf8) != wide) return {};
    return utf8;
}

// The bytes that a saved text stands for: UTF-16 and its NUL.
std::string TextData(const std::string& utf8)
{
    std::wstring wide = WideFromUtf8(utf8);
    // The + 1 takes in the NUL that c_str() keeps after the last character: "ab" gives (2 + 1) * 2
    // = 6 bytes.
    return std::string(reinterpret_cast<const char*>(wide.c_str()), (wide.size() + 1) * sizeof(wchar_t));
}

// A name, unlike a value's data, has no hexadecimal form to fall back on, so one that does not
// come back exactly stops the whole backup.
std::string SavedName(const std::wstring& name)
{
    std::string utf8 = Utf8FromWide(name);
    if (WideFromUtf8(utf8) != name)
        throw CoreFailure(FailureKind::badInput, "the name \"" + utf8 + "\" in the list key has no exact UTF-8 form, so a "
                                       "backup could not restore it; nothing was changed");
    return utf8;
}

// Recurses once per level of subkeys, so the caller checks the key's depth first. The ordered JSON
// type keeps the members as they are put in: name, values, subkeys.
ordered KeyToJson(const StoredKey& key)
{
    ordered values = ordered::array();
    for (const StoredValue& value : key.values) {
        // A braced list of pairs that each begin with a string becomes a JSON object, not an
        // array. Either "text" or "data" joins it below, never both.
        ordered saved = {{"name", SavedName(value.name)}, {"type", value.type}};
        if (std::optional<std::string> text = DataAsText(value))
            saved["text"] = *text;
        else
            saved["data"] = Hex(value.data);
        values.push_back(saved);
    }
    ordered subkeys = ordered::array();
    for (const StoredKey& sub : key.subkeys) {
        ordered object = KeyToJson(sub);
        subkeys.push_back(object);
    }
    ordered object = ordered::object();
    object["name"] = SavedName(key.name);
    object["values"] = values;
    object["subkeys"] = subkeys;
    return object;
}

// Puts a comma between groups of three digits, from the right, so that an insertion does not shift
// the places still to come: 1234567 becomes 1234,567 and then 1,234,567.
std::string Counted(size_t count, const char* what)
{
    std::string digits = std::to_string(count);
    for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits + " " + what;
}

// How far a key reaches: its keys in all, values in all, and levels below it.
struct KeyReach {
    // `keys` leaves out the key that the count starts from, and `depth` is 0 for a key without
    // subkeys.
    size_t keys = 0, values = 0, depth = 0;
};

KeyReach ReachOf(const StoredKey& key)
{
    // Without recursion: the key may come from a registry that another program made deep.
    KeyReach reach;
    // Keys still to visit, each with its level below the start. The pointers lead into the
    // caller's key, which stays unchanged meanwhile.
    std::vector<std::pair<const StoredKey*, size_t>> pending = {{&key, 0}};
    while (!pending.empty()) {
        // Copied out, not bound by reference: pop_back ends the element, and the push_back below
        // may move the vector's memory.
        auto [at, depth] = pending.back();
        pending.pop_back();
        reach.values += at->values.size();
        reach.depth = std::max(reach.depth, depth);
        for (const StoredKey& sub : at->subkeys) {
            ++reach.keys;
            pending.push_back({&sub, depth + 1});
        }
    }
    return reach;
}

// What passes a backup's bounds, in words ("holds 30,000 keys ..."); "" when nothing does.
std::string PastTheBounds(const KeyReach& reach)
{
    // A count equal to its bound still passes, here and below. When several bounds are passed,
    // only the first is told: depth, then keys, then values.
    if (reach.depth > kDeepestBackupKey)
        return "has keys " + std::to_string(reach.depth) + " levels below the list key, and Windows keeps keys at "
               "most " + std::to_string(kDeepestBackupKey) + " levels below it";
    if (reach.keys > kMostBackupKeys)
        return "holds " + Counted(reach.keys, "keys") + ", and a backup holds " + Counted(kMostBackupKeys, "keys") +
               " at most (a list holds 99 entries)";
    if (reach.values > kMostBackupValues)
        return "holds " + Counted(reach.values, "values") + ", and a backup holds " +
               Counted(kMostBackupValues, "values") + " at most (a list holds 99 entries of five texts)";
    return "";
}

// Parser events that check a backup's shape against the bounds as they come and stop the
// parse at the first one passed, before a tree is built: a file nested 50,000 deep or holding
// 200,000 keys is refused after reading as far as the bound. The parser itself keeps its
// nesting in a vector, not on the stack.
class BoundedShape : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return Scalar(); }
    bool boolean(bool) override { return Scalar(); }
    bool number_integer(number_integer_t) override { return Scalar(); }
    bool number_unsigned(number_unsigned_t) override { return Scalar(); }
    bool number_float(number_float_t, const string_t&) override { return Scalar(); }
    bool string(string_t&) override { return Scalar(); }
    bool binary(binary_t&) override { return Scalar(); }
    bool key(string_t& name) override
    {
        // Good only for the value that comes right after the name. A nested object leaves its own
        // last name here, but the next member sets it anew, and elements of an array are judged by
        // the array's role instead.
        member_ = name;
        return true;
    }
    bool start_object(std::size_t) override
    {
        // What an object is follows from the container around it. The outermost is the document,
        // its "key" member is the list key, and objects in a "subkeys" array are keys too. An
        // object in a "values" array is counted as a value but keeps the role `other`, so nothing
        // inside it counts as a key.
        Role role = Role::other;
        if (open_.empty())
            role = Role::document;
        else if (open_.back() == Role::document && member_ == "key")
            role = Role::key;
        else if (open_.back() == Role::subkeys) {
            role = Role::key;
            ++reach_.keys;
        } else if (open_.back() == Role::values) {
            ++reach_.values;
        }
        // keyDepth_ is the number of key objects now open. The old number is the level of this
        // key: 0 for the list key, 1 for a key right below it. Close takes the step back.
        if (role == Role::key) reach_.depth = std::max(reach_.depth, keyDepth_++);
        return Open(role);
    }
    bool start_array(std::size_t) override
    {
        Role role = Role::other;
        if (!open_.empty() && open_.back() == Role::key) role = member_ == "subkeys" ? Role::subkeys
                                                                : member_ == "values" ? Role::values : Role::other;
        return Open(role);
    }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        // Ends the parse with past_ still empty, by which ListBackupFromJson tells broken JSON
        // from a passed bound.
        return false;
    }

    // What passed a bound, "" when none did (a parse error is the caller's to tell).
    const std::string& past() const { return past_; }

private:
    // The role of each open container, kept in open_ with the innermost last. Only `document`,
    // `key`, `subkeys` and `values` change how the containers inside them are read.
    enum class Role { document, key, subkeys, values, other };
    // A key object nests two containers below its parent key (its "subkeys" array and
    // itself), and a value's data may nest no deeper than a few more.
    static constexpr size_t kDeepestNesting = 2 * (kDeepestBackupKey + 1) + 8;

    bool Scalar() { return true; }
    bool Open(Role role)
    {
        open_.push_back(role);
        // Catches nesting that reach_ does not count, such as arrays within arrays. The limit is 2
        // * (507 + 1) + 8 = 1024 containers. A key 508 levels down opens as container 2 + 2 * 508
        // = 1018, so a chain of keys meets the depth bound first and gets that message.
        if (open_.size() > kDeepestNesting) {
            past_ = "nests its JSON " + std::to_string(open_.size()) + " levels deep or more, deeper than the " +
                    "keys of a list go (Windows keeps keys at most " + std::to_string(kDeepestBackupKey) +
                    " levels below it)";
            return false;
        }
        // Checked at each container opened, so the parse ends at the first key or value too many:
        // returning false makes the parser stop.
        past_ = PastTheBounds(reach_);
        return past_.empty();
    }
    bool Close()
    {
        // Reads the role before it is popped. The parser reports an end only for a container it
        // has opened, so open_ is not empty here.
        if (open_.back() == Role::key) --keyDepth_;
        open_.pop_back();
        return true;
    }

    std::vector<Role> open_;
    std::string member_;
    size_t keyDepth_ = 0;
    KeyReach reach_;
    std::string past_;
};

// Turns the parsed tree into a StoredKey, throwing at the first thing wrong. It holds the file
// name by reference, so that string must outlive it.
struct Reader {
    const std::string& fileName;

    [[noreturn]] void Refuse(const std::string& problem) const
    {
        throw CoreFailure(FailureKind::badInput, fileName + ": " + problem + "; nothing was changed");
    }
    // Carries the fact notABackup and the file name, so a caller can tell this case from the other
    // refusals without reading the message.
    [[noreturn]] void RefuseAsNoBackup() const
    {
        throw CoreFailure(FailureKind::badInput,
                          fileName + ": not a backup of a list key as edits and repairs save them; nothing was changed",
                          FailureFact::notABackup, fileName);
    }

    std::string Text(const nlohmann::json& object, const char* member, const std::string& where) const
    {
        auto found = object.find(member);
        if (found == object.end() || !found->is_string()) Refuse(where + " has no \"" + member + "\" text");
        return found->get<std::string>();
    }

    std::string Bytes(const std::string& hex, const std::string& where) const
    {
        if (hex.size() % 2) Refuse(where + ": the data has an odd number of hexadecimal digits");
        std::string bytes;
        for (size_t i = 0; i < hex.size(); i += 2) {
            // The first digit is the high half: "e9" gives 14 * 16 + 9 = 233. Capital digits are
            // read as well, though Hex writes small ones.
            int high = Digit(hex[i]), low = Digit(hex[i + 1]);
            if (high < 0 || low < 0) Refuse(where + ": the data is not hexadecimal");
            bytes += static_cast<char>(high * 16 + low);
        }
        return bytes;
    }

    static int Digit(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    StoredKey Key(const nlohmann::json& object, const std::string& where) const
    {
        if (!object.is_object()) Refuse(where + " is not an object");
        StoredKey key;
        key.name = WideFromUtf8(Text(object, "name", where));
        std::string here = where == "the list key" ? std::string() : where + "\\";
        auto values = object.find("values");
        auto subkeys = object.find("subkeys");
        if (values == object.end() || !values->is_array()) Refuse(where + " has no \"values\" array");
        if (subkeys == object.end() || !subkeys->is_array()) Refuse(where + " has no \"subkeys\" array");
        // Made anew for each key, so a name is refused twice within one key but may come again
        // under another.
        std::set<std::wstring, NameOrder> valueNames, keyNames;
        for (const nlohmann::json& value : *values) {
            if (!value.is_object()) Refuse(where + " holds a value that is not an object");
            std::string name = Text(value, "name", where + ": a value");
            std::string at = where + ", value \"" + name + "\"";
            auto type = value.find("type");
            // Being an unsigned number rules out negatives and fractions, and the upper limit is
            // the largest DWORD, so get<DWORD>() below cuts nothing off: 4294967296 is refused.
            // Which registry type the number means is not checked.
            if (type == value.end() || !type->is_number_unsigned() || type->get<unsigned long long>() > 0xFFFFFFFFull)
                Refuse(at + " has no \"type\" number");
            std::wstring wide = WideFromUtf8(name);
            // An empty name passes, unlike a key's: it is the name of a key's default value.
            if (wide.find(L'\0') != std::wstring::npos || wide.size() > kLongestValueName)
                Refuse(at + ": the registry takes no such value name");
            if (!valueNames.insert(wide).second) Refuse(where + " holds the value \"" + name + "\" twice");
            // A "text" that is a string wins, and "data" is then not looked at. Otherwise "data"
            // must be there, as a string of hexadecimal digits.
            auto text = value.find("text");
            std::string data = text != value.end() && text->is_string() ? TextData(text->get<std::string>())
                                                                         : Bytes(Text(value, "data", at), at);
            key.values.push_back({wide, type->get<DWORD>(), data});
        }
        for (const nlohmann::json& sub : *subkeys) {
            if (!sub.is_object()) Refuse(where + " holds a key that is not an object");
            std::string name = Text(sub, "name", where + ": a key");
            // Checked before going down, so a bad name is refused before anything below that key
            // is read.
            RequireKeyName(name, keyNames, where);
            key.subkeys.push_back(Key(sub, "key " + here + name));
        }
        return key;
    }

    // A key name that restoring writes below the list key and nowhere else, once.
    void RequireKeyName(const std::string& name, std::set<std::wstring, NameOrder>& earlier, const std::string& where) const
    {
        std::wstring wide = WideFromUtf8(name);
        std::string quoted = "\"" + name + "\"";
        if (wide.empty()) Refuse(where + " holds a key with an empty name, which the registry does not take");
        if (wide.find(L'\\') != std::wstring::npos)
            Refuse(where + ": the key " + quoted + " has a backslash in its name, so restoring it would write "
                   "a key elsewhere");
        if (wide.find(L'\0') != std::wstring::npos) Refuse(where + ": the key " + quoted + " has a NUL in its name");
        // Measured in UTF-16 units, as the registry counts a name, not in the bytes of its UTF-8
        // form.
        if (wide.size() > kLongestKeyName)
            Refuse(where + ": the key " + quoted.substr(0, 40) + "...\" has a name longer than " +
                   std::to_string(kLongestKeyName) + " characters, which the registry does not take");
        // Also records the name, so later siblings are checked against it.
        if (!earlier.insert(wide).second)
            Refuse(where + " holds the key " + quoted + " twice (the registry takes names that differ only "
                   "in case as one)");
    }
};
}  // namespace

std::string ListBackupToJson(const ListBackup& backup)
{
    // Throws each time it is called, so the code after a call runs only for a list within the
    // bound.
    auto refuse = [&](const std::string& why) {
        throw CoreFailure(FailureKind::badInput, "list " + backup.list + " " + why + ", so it cannot be backed up "
                                                   "before it is changed; nothing was changed; Registry Editor or reg "
                                                   "delete can take away what another program left there",
                          FailureFact::listPastBounds, backup.list);
    };
    // Comes before KeyToJson, which would otherwise recurse as deep as the registry key goes.
    std::string past = PastTheBounds(ReachOf(backup.key));
    if (!past.empty()) refuse(past);
    ordered document = ordered::object();
    document["format"] = kFormat;
    document["list"] = backup.list;
    document["key"] = KeyToJson(backup.key);
    std::string json = document.dump(2, ' ', false) + "\n";
    // The count of values says nothing of how long their data is, so the size is taken from the
    // finished text, indentation and line end included.
    if (json.size() > kLargestBackupBytes)
        refuse("takes " + SizeText(json.size()) + " as a backup, and a backup takes " +
               SizeText(kLargestBackupBytes) + " at most");
    return json;
}

ListBackup ListBackupFromJson(const std::string& utf8, const std::string& fileName)
{
    Reader reader{fileName};
    if (utf8.size() > kLargestBackupBytes)
        reader.Refuse("it is " + SizeText(utf8.size()) + " long, and a backup takes " + SizeText(kLargestBackupBytes) +
                      " at most");
    BoundedShape shape;
    bool parsed = nlohmann::json::sax_parse(utf8, &shape);
    // Asked before `parsed`, which is false in both cases: a passed bound gets its own message,
    // and only other failures count as no backup.
    if (!shape.past().empty()) reader.Refuse("it " + shape.past() + ", so it is no backup of a list");
    if (!parsed) reader.RefuseAsNoBackup();
    // Within the bounds the tree is small and shallow enough for the parser's own.
    nlohmann::json document = nlohmann::json::parse(utf8, nullptr, false);
    // With exceptions off, a failed parse gives a discarded value, which is no object. The
    // contains() test keeps operator[] from adding an empty "format" member.
    bool isBackup = document.is_object() && document.contains("format") && document["format"] == kFormat;
    if (!isBackup) reader.RefuseAsNoBackup();
    ListBackup backup;
    backup.list = reader.Text(document, "list", "the backup");
    if (backup.list != "main" && backup.list != "other") reader.Refuse("the backup names no list main or other");
    auto key = document.find("key");
    if (key == document.end()) reader.Refuse("the backup holds no list key");
    // Reader::Key compares its `where` with this very text to know the top key, so the two must
    // stay the same.
    backup.key = reader.Key(*key, "the list key");
    return backup;
}
