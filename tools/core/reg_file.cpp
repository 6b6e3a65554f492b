/*
 * Writes a list's registry key as registration text and parses such text back into a key. Writing
 * walks the stored keys with a stack, gathers one wide string and turns it into bytes at the very
 * end. Reading checks the encoding, splits and joins lines, and hands each to the key or value
 * handler; keys gather in a map by their path below the list key, and values go to the key named
 * last. Past a backup's bounds the reader keeps parsing and counting but stores no more, and its
 * last step decides whether to refuse. A reader serves one file, for its state is never reset.
 */
#include "reg_file.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "failure.h"
#include "list_backup.h"
#include "list_findings.h"
#include "utf8.h"

namespace {
constexpr wchar_t kHeader[] = L"Windows Registry Editor Version 5.00";
constexpr wchar_t kUserRoot[] = L"HKEY_CURRENT_USER";
// Registry Editor's hexadecimal lines end by the 80th column.
constexpr size_t kHexLineEnd = 77;

// The number in hexadecimal, lower case, with at least `width` digits.
std::wstring HexNumber(unsigned long number, size_t width)
{
    // Digits come out lowest first, so each goes in at the front. The loop runs at least once, so
    // 0 gives "0" and not an empty text. With number 0x2a and width 8, "2a" gets six zeros before
    // it: 0000002a.
    std::wstring digits;
    do {
        digits.insert(digits.begin(), L"0123456789abcdef"[number & 15]);
        number >>= 4;
    } while (number);
    return std::wstring(width > digits.size() ? width - digits.size() : 0, L'0') + digits;
}

// Puts a backslash before each backslash and quote, so C:\a becomes "C:\\a". Unquoted undoes
// exactly these two escapes and refuses others, so the two must change together.
std::wstring Quoted(const std::wstring& text)
{
    std::wstring quoted = L"\"";
    for (wchar_t c : text) {
        if (c == L'\\' || c == L'"') quoted += L'\\';
        quoted += c;
    }
    return quoted + L"\"";
}

bool HasLineEnd(const std::wstring& text)
{
    // A carriage return or a line feed alone is enough: either would break the one-line form that
    // names and plain texts are written in.
    return text.find_first_of(L"\r\n") != std::wstring::npos;
}

// The text of a REG_SZ value whose data is UTF-16 ending in its only NUL, and holds no line
// end (which a quoted text cannot carry); nullopt for any other data.
std::optional<std::wstring> PlainText(const StoredValue& value)
{
    const std::string& data = value.data;
    // An odd byte count or a missing end cannot be shown as quoted text without changing the data,
    // so such values fall through to hex(1): with their exact bytes. Two zero bytes are a valid
    // empty text and come out as "".
    if (value.type != REG_SZ || data.size() < 2 || data.size() % 2) return std::nullopt;
    std::wstring text(data.size() / 2, L'\0');
    std::memcpy(text.data(), data.data(), data.size());
    if (text.back() != L'\0') return std::nullopt;
    text.pop_back();
    if (text.find(L'\0') != std::wstring::npos || HasLineEnd(text)) return std::nullopt;
    return text;
}

// Appends the bytes as pairs of digits with commas between them. `lineStart` is the offset in
// `out` where the current line begins, value name included, so a long name leaves room for fewer
// bytes on the first line.
void AppendHexData(std::wstring& out, const std::string& data, size_t lineStart)
{
    const wchar_t digits[] = L"0123456789abcdef";
    for (size_t i = 0; i < data.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(data[i]);
        out += digits[byte >> 4];
        out += digits[byte & 15];
        // The last byte gets neither a comma nor a wrap: the reader refuses hex data that ends
        // with a comma.
        if (i + 1 == data.size()) break;
        out += L',';
        // Measured after the comma. A continued line has 2 spaces and 3 characters a byte, so it
        // reaches 77 after 25 bytes (2 + 75), and the backslash is its 78th character.
        if (out.size() - lineStart >= kHexLineEnd) {
            out += L"\\\r\n  ";
            // The new line starts at its two spaces, so they count towards its length.
            lineStart = out.size() - 2;
        }
    }
}

// A key whose value (`subkey` false) or subkey has a name a .reg file cannot carry; `path`
// begins with HKEY_CURRENT_USER\.
[[noreturn]] void RefuseLineEnd(const std::wstring& path, bool subkey)
{
    // The failure's path starts below the root: std::size counts the array's NUL, so it is 18 for
    // the 17 letters of the root's name, which also skips the backslash after it.
    throw CoreFailure(FailureKind::badInput, "the key " + Utf8FromWide(path) + " has a " + (subkey ? "key" : "value") +
                                                 " whose name holds a line end, which a .reg file cannot carry; export "
                                                 "it as JSON instead; nothing was written",
                      FailedCall{FailedCall::Step::lineEnd, Utf8FromWide(path.substr(std::size(kUserRoot))), 0, 0,
                                 subkey ? 1L : 0L});
}

void AppendValue(std::wstring& out, const StoredValue& value, const std::wstring& path)
{
    // Only the name needs refusing. Data that holds a line end is still written, as hexadecimal,
    // because PlainText turns it down.
    if (HasLineEnd(value.name)) RefuseLineEnd(path, false);
    size_t lineStart = out.size();
    // An empty name is the key's default value, written as a bare @. A value really named @ is
    // quoted, so the two stay apart.
    out += value.name.empty() ? std::wstring(L"@") : Quoted(value.name);
    out += L'=';
    if (std::optional<std::wstring> text = PlainText(value)) {
        out += Quoted(*text);
    } else if (value.type == REG_DWORD && value.data.size() == 4) {
        // A REG_DWORD whose data is not 4 bytes long never gets here; it is written as hex(4): so
        // that its odd length survives.
        DWORD number;
        std::memcpy(&number, value.data.data(), 4);
        out += L"dword:" + HexNumber(number, 8);
    } else {
        // REG_BINARY is the one type written without a number; every other type carries its own in
        // hexadecimal, such as hex(7): for REG_MULTI_SZ.
        out += value.type == REG_BINARY ? std::wstring(L"hex:") : L"hex(" + HexNumber(value.type, 1) + L"):";
        AppendHexData(out, value.data, lineStart);
    }
    out += L"\r\n";
}

std::string LittleEndianBytes(const std::wstring& text)
{
    // The byte order mark comes first, then each character low byte first, so "[" becomes 5B 00.
    std::string bytes = "\xFF\xFE";
    for (wchar_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}
}  // namespace

bool IsRegFileName(const std::string& path)
{
    // A name that is nothing but ".reg" does not count, since something must stand before the
    // ending.
    return path.size() > 4 && lstrcmpiA(path.substr(path.size() - 4).c_str(), ".reg") == 0;
}

bool LooksLikeRegFile(const std::string& bytes)
{
    // Compared as bytes, mark included, so the input need not be decoded first. Input shorter than
    // the header simply does not match.
    std::string header = LittleEndianBytes(kHeader);
    return bytes.compare(0, header.size(), header) == 0 || bytes.compare(0, 8, "REGEDIT4") == 0;
}

std::string RegFileOfListKey(int list, const std::optional<StoredKey>& key)
{
    std::wstring out = std::wstring(kHeader) + L"\r\n\r\n";
    // Depth first, each key before its subkeys, without recursion: another program may have
    // made the key as deep as it liked.
    std::vector<std::pair<std::wstring, const StoredKey*>> pending;
    // Stands in for a missing key. It is declared outside the loop because the stack holds a
    // pointer to it.
    StoredKey none;
    pending.push_back({std::wstring(kUserRoot) + L"\\" + ListKeyPath(list), key ? &*key : &none});
    while (!pending.empty()) {
        // Copied out of the stack, not referred to: the next line destroys the element, and the
        // pushes below may move the rest.
        auto [path, at] = pending.back();
        pending.pop_back();
        out += L"[" + path + L"]\r\n";
        for (const StoredValue& value : at->values) AppendValue(out, value, path);
        out += L"\r\n";
        // Pushed last to first, so that the first subkey is taken off first. With subkeys 1 and 2,
        // the file gives 1, all below 1, then 2.
        for (auto sub = at->subkeys.rbegin(); sub != at->subkeys.rend(); ++sub) {
            // The path named in the failure is the parent's, because the subkey's own name is what
            // cannot be shown on one line.
            if (HasLineEnd(sub->name)) RefuseLineEnd(path, true);
            pending.push_back({path + L"\\" + sub->name, &*sub});
        }
    }
    return LittleEndianBytes(out);
}

namespace {
// The file's lines as Registry Editor reads them, and the key they build.
class RegFileReader {
public:
    RegFileReader(const std::string& fileName) : fileName_(fileName) {}

    RegFileList Read(const std::string& bytes)
    {
        std::wstring text = TextOf(bytes);
        size_t at = 0;
        bool first = true;
        // The test is <= so that the text after the last line feed is taken as a line even when
        // empty. An empty text thus still yields a first line, which the header check refuses.
        while (at <= text.size()) {
            size_t end = text.find(L'\n', at);
            if (end == std::wstring::npos) end = text.size();
            std::wstring line = text.substr(at, end - at);
            at = end + 1;
            ++lineNumber_;
            if (!line.empty() && line.back() == L'\r') line.pop_back();
            if (first) {
                // The header must match exactly, without trimming; only the carriage return has
                // been taken off.
                if (line != kHeader) RefuseHeader(line);
                first = false;
                continue;
            }
            // A line ending in a backslash goes on in the next, whose leading spaces are left out.
            size_t startLine = lineNumber_;
            // Loops because the joined line may itself end in a backslash, as long hex data does
            // over many lines. Problems are reported at `startLine`, where the value began.
            while (!Trimmed(line).empty() && Trimmed(line).back() == L'\\') {
                line = Trimmed(line);
                line.pop_back();
                // `at` passes the text's size only when the last line had no line feed after it.
                // When there was one, an empty line is still left to join.
                if (at > text.size())
                    Refuse(startLine, "ends in a backslash, which goes on in the next line, but the file ends there");
                end = text.find(L'\n', at);
                if (end == std::wstring::npos) end = text.size();
                std::wstring next = text.substr(at, end - at);
                at = end + 1;
                ++lineNumber_;
                if (!next.empty() && next.back() == L'\r') next.pop_back();
                // A next line of only blanks gives npos, which min turns into the line's size, so
                // nothing is added and substr does not throw.
                line += next.substr(std::min(next.find_first_not_of(L" \t"), next.size()));
            }
            TakeLine(Trimmed(line), startLine);
        }
        // `list_` is set by the first accepted key line, so it is still 0 when the file has only
        // blank lines and comments after its header.
        if (!list_) Refuse("holds no key; a .reg file of one list's key is taken, as 'reg export " +
                           Utf8FromWide(L"HKCU\\" + ListKeyPath(1)) + " FILE' writes it");
        return Result();
    }

private:
    struct Node {
        std::wstring name;
        std::vector<StoredValue> values;
        // Kept beside `values` so that a repeated name is found without searching, while `values`
        // keeps the file's order.
        std::set<std::wstring, NameOrder> valueNames;
        std::vector<std::wstring> children;  // paths below the list key, in the order they came
        // The line that gave the key, shown when a second one gives it again. It means nothing
        // until `given` is true.
        size_t line = 0;
        bool given = false;  // named by a line of its own
    };

    [[noreturn]] void Refuse(const std::string& problem) const
    {
        throw CoreFailure(FailureKind::badInput, fileName_ + " " + problem + "; nothing was changed",
                          FailedCall{FailedCall::Step::regFile, fileName_});
    }
    [[noreturn]] void Refuse(size_t line, const std::string& problem) const
    {
        throw CoreFailure(FailureKind::badInput, fileName_ + ": line " + std::to_string(line) + " " + problem +
                                          "; nothing was changed",
                          FailedCall{FailedCall::Step::regFile, fileName_, 0, static_cast<long>(line)});
    }

    static std::wstring Trimmed(const std::wstring& line)
    {
        size_t first = line.find_first_not_of(L" \t");
        if (first == std::wstring::npos) return L"";
        return line.substr(first, line.find_last_not_of(L" \t") - first + 1);
    }

    std::wstring TextOf(const std::string& bytes) const
    {
        if (bytes.size() > kLargestRegFileBytes)
            Refuse("is " + std::to_string(bytes.size()) + " bytes long, more than a .reg file of a list takes");
        // Tested before the byte order mark, so that an 8-bit file gets advice on how to export it
        // and not just word that it is not UTF-16.
        if (bytes.compare(0, 8, "REGEDIT4") == 0)
            Refuse("is a REGEDIT4 file, in the 8-bit form of Windows 95 and NT 4, which is not read: export "
                   "the key with 'reg export' or with Registry Editor as a \"Registration Files (*.reg)\" file, which "
                   "is UTF-16 text");
        if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
            static_cast<unsigned char>(bytes[1]) != 0xFE)
            Refuse("is not UTF-16 text with a byte order mark, as reg export and Registry Editor write .reg files "
                   "(\"Windows Registry Editor Version 5.00\")");
        if (bytes.size() % 2) Refuse("ends in half a UTF-16 character (it has an odd number of bytes)");
        // The mark's two bytes are left out. Windows has 16-bit characters in memory in the file's
        // own byte order, so a plain copy decodes the text.
        std::wstring text((bytes.size() - 2) / 2, L'\0');
        std::memcpy(text.data(), bytes.data() + 2, text.size() * 2);
        return text;
    }

    [[noreturn]] void RefuseHeader(const std::wstring& line) const
    {
        std::string shown = Utf8FromWide(line.substr(0, 60));
        Refuse("does not begin with the line \"Windows Registry Editor Version 5.00\" that reg export and Registry "
               "Editor write (line 1 is \"" + shown + (line.size() > 60 ? "...\")" : "\")"));
    }

    void TakeLine(const std::wstring& line, size_t number)
    {
        if (line.empty() || line[0] == L';') return;
        if (line[0] == L'[') return TakeKey(line, number);
        if (line[0] == L'"' || line[0] == L'@') return TakeValue(line, number);
        Refuse(number, "is neither a key in brackets nor a value (\"NAME\"=DATA or @=DATA): \"" +
                           Utf8FromWide(line.substr(0, 60)) + (line.size() > 60 ? "...\"" : "\""));
    }

    // The path's part below the list key of `list`, with `below` true, or nullopt when the
    // path is not that key nor below it.
    static std::optional<std::wstring> BelowList(const std::wstring& path, int list)
    {
        std::wstring key = std::wstring(kUserRoot) + L"\\" + ListKeyPath(list);
        // The prefix is compared by SameName, but what follows must be the end or a backslash.
        // Without that, a neighbouring key whose name merely begins with the list key's would pass
        // as part of it. The list key itself gives an empty text, which is not nullopt.
        if (path.size() < key.size() || !SameName(path.substr(0, key.size()), key)) return std::nullopt;
        if (path.size() == key.size()) return L"";
        if (path[key.size()] == L'\\') return path.substr(key.size() + 1);
        return std::nullopt;
    }

    std::string ListKeyText(int list) const
    {
        return "list " + ListName(list) + "'s key (" + Utf8FromWide(std::wstring(kUserRoot) + L"\\" + ListKeyPath(list)) +
               ")";
    }

    void TakeKey(const std::wstring& line, size_t number)
    {
        // A lone "[" fails here too, so the line has at least two characters and the length taken
        // below cannot wrap round.
        if (line.back() != L']') Refuse(number, "opens a key with [ but does not end with ]");
        std::wstring path = line.substr(1, line.size() - 2);
        if (!path.empty() && path[0] == L'-')
            Refuse(number, "deletes the key " + Utf8FromWide(path.substr(1)) + "; only keys and values are taken, "
                           "as reg export writes them");
        std::optional<std::wstring> below;
        // While this is 0 both lists are tried, and the first key line settles the choice. From
        // then on only that list is tried, so a file that mixes both lists is refused.
        int list = list_;
        for (int candidate : {1, 2})
            if (!list || list == candidate)
                if ((below = BelowList(path, candidate))) {
                    list = candidate;
                    break;
                }
        if (!below) {
            if (list_)
                Refuse(number, "holds the key " + Utf8FromWide(path) + ", outside " + ListKeyText(list_) +
                               ", where the file's keys begin; a .reg file of one list's key is taken, as "
                               "'reg export' writes it");
            Refuse(number, "holds the key " + Utf8FromWide(path) + ", which is not the key of list main (" +
                           Utf8FromWide(std::wstring(kUserRoot) + L"\\" + ListKeyPath(1)) + ") or list other (" +
                           Utf8FromWide(std::wstring(kUserRoot) + L"\\" + ListKeyPath(2)) + ") nor below one; "
                           "a .reg file of one list's key is taken, as 'reg export HKCU\\" +
                           Utf8FromWide(ListKeyPath(1)) + " FILE' writes it");
        }
        list_ = list;
        // Becomes nullptr past the key bound. The values that follow are then still checked but
        // not stored.
        current_ = Open(*below, number);
        if (current_) {
            // A key made only as the parent of a deeper one has `given` false. So [..\1\x]
            // followed by [..\1] is accepted, and a second [..\1] is refused.
            if (current_->given)
                Refuse(number, "gives the key " + Utf8FromWide(path) + " a second time (line " +
                               std::to_string(current_->line) + " gave it first)");
            current_->given = true;
            current_->line = number;
        }
    }

    // The node of the path below the list key, made with the keys above it when missing;
    // nullptr once the file holds more keys than a backup (they are only counted).
    Node* Open(const std::wstring& below, size_t number)
    {
        // Walks down from the list key, one name at a time. Pointers into the map stay good while
        // it grows, which is why `current_` may be kept between lines.
        Node* node = &nodes_[L""];
        std::wstring path;  // of the key so far
        size_t depth = 0, start = 0;
        while (start < below.size()) {
            size_t end = below.find(L'\\', start);
            if (end == std::wstring::npos) end = below.size();
            std::wstring name = below.substr(start, end - start);
            start = end + 1;
            if (name.empty()) Refuse(number, "names a key with an empty name (two backslashes in a row)");
            if (name.size() > kLongestKeyName)
                Refuse(number, "names a key longer than " + std::to_string(kLongestKeyName) +
                               " characters, which the registry does not take");
            if (++depth > kDeepestBackupKey)
                Refuse(number, "names a key more than " + std::to_string(kDeepestBackupKey) + " levels below the "
                               "list key, and Windows keeps keys at most that deep");
            std::wstring parent = path;
            path += (path.empty() ? L"" : L"\\") + name;
            auto found = nodes_.find(path);
            if (found == nodes_.end()) {
                // Counted before the bound is tested, so that a new entry key still adds to the
                // count when there is no room to store it. Only direct children of the list key
                // can be entries.
                if (depth == 1 && EntryNumberOfName(name)) ++entries_;
                if (nodes_.size() - 1 >= kMostBackupKeys) {  // the list key is no key below it
                    tooMany_ = true;
                    return nullptr;
                }
                Node made;
                made.name = name;
                found = nodes_.emplace(path, std::move(made)).first;
                // Done only when the node is new, so each child stands once in its parent. The
                // parent is in the map already, for the walk has just passed it.
                nodes_[parent].children.push_back(path);
            }
            node = &found->second;
        }
        return node;
    }

    void TakeValue(const std::wstring& line, size_t number)
    {
        if (!list_) Refuse(number, "gives a value before any key");
        size_t at = 0;
        std::wstring name;
        if (line[0] == L'@') {
            at = 1;
        } else {
            std::optional<std::wstring> quoted = Unquoted(line, at);
            if (!quoted) Refuse(number, "gives a value name that does not end with a quote");
            name = *quoted;
        }
        while (at < line.size() && (line[at] == L' ' || line[at] == L'\t')) ++at;
        // `at` is past the @ or the closing quote, and blanks before the = have been skipped.
        if (at >= line.size() || line[at] != L'=') Refuse(number, "gives a value name without = after it");
        std::wstring data = Trimmed(line.substr(at + 1));
        std::string shown = name.empty() ? std::string("the default value (@)")
                                         : "the value \"" + Utf8FromWide(name) + "\"";
        if (name.size() > kLongestValueName) Refuse(number, "gives a value name longer than the registry takes");
        StoredValue value{name, REG_SZ, {}};
        if (data == L"-") Refuse(number, "deletes " + shown + "; only keys and values are taken, as reg export "
                                         "writes them");
        if (!data.empty() && data[0] == L'"') {
            size_t end = 0;
            std::optional<std::wstring> text = Unquoted(data, end, number);
            // The closing quote must be the last character, so anything written after the text is
            // refused and not dropped.
            if (!text || end != data.size())
                Refuse(number, "gives " + shown + " a text that does not end with its quote");
            // The file leaves out the NUL that a REG_SZ ends with. With it back, "ab" is stored as
            // six bytes: 61 00 62 00 00 00.
            text->push_back(L'\0');
            value.data.assign(reinterpret_cast<const char*>(text->data()), text->size() * 2);
        } else if (data.compare(0, 6, L"dword:") == 0) {
            std::wstring digits = data.substr(6);
            // Checked by hand because wcstoul would also take a sign, blanks or 0x. At most 8
            // digits keep the number within 32 bits; dword:2a is stored as 2a 00 00 00.
            if (digits.empty() || digits.size() > 8 || digits.find_first_not_of(L"0123456789abcdefABCDEF") !=
                                                           std::wstring::npos)
                Refuse(number, "gives " + shown + " a dword that is not 1 to 8 hexadecimal digits");
            DWORD dword = static_cast<DWORD>(std::wcstoul(digits.c_str(), nullptr, 16));
            value.type = REG_DWORD;
            value.data.assign(reinterpret_cast<const char*>(&dword), 4);
        } else if (data.compare(0, 3, L"hex") == 0) {
            size_t colon = data.find(L':');
            // What stands between "hex" and the colon: empty for hex:, and "(2)" for hex(2):,
            // whose inner 2 becomes the type.
            std::wstring kind = data.substr(3, colon == std::wstring::npos ? std::wstring::npos : colon - 3);
            if (colon == std::wstring::npos) Refuse(number, "gives " + shown + " hex data without a colon");
            value.type = REG_BINARY;
            if (!kind.empty()) {
                // The size is tested first so that the length less 2 cannot wrap round; "()" gives
                // an empty type, which is refused below.
                std::wstring type = kind.size() > 2 ? kind.substr(1, kind.size() - 2) : L"";
                if (kind.front() != L'(' || kind.back() != L')' || type.empty() || type.size() > 8 ||
                    type.find_first_not_of(L"0123456789abcdefABCDEF") != std::wstring::npos)
                    Refuse(number, "gives " + shown + " a type that is not hex(N) with N in hexadecimal");
                value.type = static_cast<DWORD>(std::wcstoul(type.c_str(), nullptr, 16));
            }
            value.data = HexBytes(data.substr(colon + 1), number, shown);
        } else {
            Refuse(number, "gives " + shown + " data that cannot be read (a quoted text, dword:, hex: or hex(N): "
                           "as reg export writes)");
        }
        // Placed after the parsing, so a malformed line is refused even where its key is not kept.
        if (!current_) return;  // past the bounds: the file is refused once it has been counted
        if (!current_->valueNames.insert(name).second)
            Refuse(number, "gives " + shown + " a second time in the key " + Utf8FromWide(current_->name));
        // Counts over all keys together, not for each. The count goes on past the bound, and
        // Result reads it to tell which bound was passed.
        if (++values_ > kMostBackupValues) {
            tooMany_ = true;
            return;
        }
        current_->values.push_back(std::move(value));
    }

    // The quoted text at `at` (a quote), with \\ and \" taken for \ and "; `at` ends past the
    // closing quote. nullopt when there is none; another escape is refused on `line`.
    std::optional<std::wstring> Unquoted(const std::wstring& text, size_t& at, size_t line = 0) const
    {
        std::wstring out;
        for (size_t i = at + 1; i < text.size(); ++i) {
            if (text[i] == L'"') {
                at = i + 1;
                return out;
            }
            // A backslash as the very last character has nothing to escape; it is taken as it is,
            // and the loop then ends without a closing quote, giving nullopt.
            if (text[i] == L'\\' && i + 1 < text.size()) {
                wchar_t next = text[++i];
                if (next != L'\\' && next != L'"')
                    Refuse(line ? line : lineNumber_, std::string("holds the escape \\") + static_cast<char>(next < 128 ? next : '?') +
                                               ", and a .reg file's texts escape only \\\\ and \\\"");
                out += next;
                continue;
            }
            out += text[i];
        }
        return std::nullopt;
    }

    // Reads the pairs between commas, with blanks allowed around each. An empty list is valid and
    // gives no bytes, which is how a value without data is written.
    std::string HexBytes(const std::wstring& list, size_t number, const std::string& shown) const
    {
        std::string bytes;
        size_t at = 0;
        std::wstring items = Trimmed(list);
        while (at < items.size()) {
            size_t comma = items.find(L',', at);
            std::wstring item = Trimmed(items.substr(at, comma == std::wstring::npos ? std::wstring::npos : comma - at));
            if (item.size() != 2 || item.find_first_not_of(L"0123456789abcdefABCDEF") != std::wstring::npos)
                Refuse(number, "gives " + shown + " hex data that is not bytes of two hexadecimal digits between "
                               "commas");
            bytes += static_cast<char>(std::wcstoul(item.c_str(), nullptr, 16));
            if (comma == std::wstring::npos) break;
            at = comma + 1;
            if (at == items.size()) Refuse(number, "gives " + shown + " hex data that ends with a comma");
        }
        return bytes;
    }

    // Turns the nodes into nested keys. It moves the values out of them, so it can run only once.
    RegFileList Result()
    {
        RegFileList result;
        result.list = list_;
        result.entries = entries_;
        // Past the bounds the key is incomplete, so it may leave here only with more than 99
        // entries, where the caller refuses it by that count. Otherwise the bound itself is the
        // complaint.
        if (tooMany_ && entries_ <= 99) {
            if (values_ > kMostBackupValues)
                Refuse("holds more than " + std::to_string(kMostBackupValues) + " values, and a list's key holds that "
                       "many at most (a list holds 99 entries of five texts)");
            Refuse("holds more than " + std::to_string(kMostBackupKeys) + " keys, and a list's key holds that many "
                   "at most (a list holds 99 entries)");
        }
        // Built from the deepest keys up, so that each key is whole before its parent takes it.
        std::vector<std::wstring> order = {L""};
        // `order` grows while it is read, hence the index. Every parent comes before its children,
        // so going through it backwards meets the children first.
        for (size_t i = 0; i < order.size(); ++i)
            for (const std::wstring& child : nodes_[order[i]].children) order.push_back(child);
        std::map<std::wstring, StoredKey, NameOrder> built;
        for (auto path = order.rbegin(); path != order.rend(); ++path) {
            Node& node = nodes_[*path];
            StoredKey key;
            key.name = path->empty() ? L"" : node.name;
            key.values = std::move(node.values);
            for (const std::wstring& child : node.children) {
                // Children are taken in the order the file gave them, and each is erased once
                // moved, so only keys still waiting for their parent stay in `built`.
                key.subkeys.push_back(std::move(built[child]));
                built.erase(child);
            }
            built[*path] = std::move(key);
        }
        result.key = std::move(built[L""]);
        return result;
    }

    std::string fileName_;
    // Counts from 1 once reading starts, continued lines included.
    size_t lineNumber_ = 0;
    int list_ = 0;
    // Keyed by the path below the list key. The list key's own node, under the empty path, is
    // there from the start, so its parentless case needs no special handling.
    std::map<std::wstring, Node, NameOrder> nodes_ = {{L"", Node{}}};
    Node* current_ = nullptr;
    long entries_ = 0;
    size_t values_ = 0;
    // Set when a key or value was left out, so the nodes no longer hold all that the file does.
    bool tooMany_ = false;
};
}  // namespace

RegFileList ListKeyFromRegFile(const std::string& bytes, const std::string& fileName)
{
    return RegFileReader(fileName).Read(bytes);
}
