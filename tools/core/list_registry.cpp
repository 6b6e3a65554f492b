/*
 * Reads keys of the current user's hive into StoredKey trees and carries out changes to them, down
 * to a single value. Reading goes from an opened key to its stamp, whose counts and sizes drive
 * the loops over values and subkeys, and then on into each subkey. The whole-tree operations are
 * built from the single changes, and each of those opens its key anew by path, so no handle
 * outlives a call. Registry errors mostly end in Fail, which turns them into a CoreFailure. A tree
 * operation that throws midway leaves the steps already made in place.
 */
#include "list_registry.h"

#include <algorithm>

#include "change_count.h"
#include "failure.h"
#include "list_findings.h"
#include "platform/reg_key.h"
#include "utf8.h"

#include "Quentil.h"

namespace {
// Takes ASCII digits alone: "007" passes, while "", "-1" and digits of other scripts do not.
bool IsDecimal(const std::wstring& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

// "entry 2 of list main", "the key of list main", "the key "x" of list main", or the path,
// for messages about the key at `path`.
std::string KeyInWords(const std::wstring& path)
{
    // Goes by PlaceOfKey, so a path outside both lists, or more than one level below a list key,
    // is shown as the plain HKCU path.
    ListKeyPlace place = PlaceOfKey(path);
    if (!place.list) return "HKCU\\" + Utf8FromWide(path);
    if (place.below.empty()) return "the key of list " + ListName(place.list);
    return (IsDecimal(place.below) ? "entry " + Utf8FromWide(place.below) : "the key \"" + Utf8FromWide(place.below) + "\"") +
           " of list " + ListName(place.list);
}

}  // namespace

ListKeyPlace PlaceOfKey(const std::wstring& path)
{
    for (int list : {1, 2}) {
        std::wstring listPath = ListKeyPath(list);
        if (SameName(path, listPath)) return {list, L"", 0};
        // At least one character must follow the separator, and the separator must stand right
        // where the list path ends. A sibling key whose name merely begins like the list's fails
        // on the second test, a path ending in a bare backslash on the first.
        if (path.size() <= listPath.size() + 1 || path[listPath.size()] != L'\\' ||
            !SameName(path.substr(0, listPath.size()), listPath))
            continue;
        std::wstring below = path.substr(listPath.size() + 1);
        // A deeper key, such as one inside an entry, belongs to no place this describes, so the
        // search ends and the answer is list 0.
        if (below.find(L'\\') != std::wstring::npos) break;
        // `entry` stays 0 for a name that is not all digits, and for digits that EntryNumberOfName
        // gives no number for; `below` holds the name in either case.
        return {list, below, IsDecimal(below) ? EntryNumberOfName(below).value_or(0) : 0};
    }
    return {};
}

namespace {
[[noreturn]] void Fail(const std::string& what, const std::wstring& path, LONG result)
{
    // Rights are no registry fault that a repair could mend: a fact of its own, for the front
    // end to say who can mend them.
    FailedCall call{FailedCall::Step::registry, Utf8FromWide(path), static_cast<unsigned long>(result)};
    // A denied access gets its own wording and leaves `what` out; the failed call goes along in
    // both cases, with the path and the registry's result.
    if (result == ERROR_ACCESS_DENIED)
        throw CoreFailure(FailureKind::failed, "access to " + KeyInWords(path) + " is denied (HKCU\\" +
                                                   Utf8FromWide(path) + ")", call, FailureFact::accessDenied);
    throw CoreFailure(FailureKind::failed, what + " HKCU\\" + Utf8FromWide(path) + " (registry error " +
                                       std::to_string(result) + ")", call);
}

// Opens a key of the current user's hive; `result` receives the registry's answer.
RegKey OpenUserKey(const std::wstring& path, REGSAM access, LONG& result)
{
    HKEY key = nullptr;
    result = RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, access, &key);
    // The caller tests the returned key, and reads `result` to tell a missing key from one that
    // would not open.
    return RegKey(result == ERROR_SUCCESS ? key : nullptr);
}

// Opens a key that must be there; throws naming it when it cannot be opened.
RegKey OpenExistingKey(const std::wstring& path, REGSAM access)
{
    LONG result = ERROR_SUCCESS;
    RegKey key = OpenUserKey(path, access, result);
    if (!key) Fail("cannot open", path, result);
    return key;
}

// Compares raw bytes, so the same text stored once with and once without its closing NUL counts as
// different. Names are left to the caller.
bool SameTypeAndData(const StoredValue& a, const StoredValue& b)
{
    return a.type == b.type && a.data == b.data;
}

std::wstring Below(const std::wstring& path, const std::wstring& name)
{
    return path + L"\\" + name;
}

// The longest name comes back in UTF-16 units without its NUL, the longest data in bytes;
// ReadValues sizes its buffers by that.
LONG QueryStamp(HKEY key, KeyStamp& stamp)
{
    return RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &stamp.subkeys, nullptr, nullptr, &stamp.values,
                            &stamp.longestName, &stamp.longestData, nullptr, &stamp.written);
}

// The values of an open key, as many as its stamp counts: each read in one call into a
// buffer of the longest size, again larger only when a value grew meanwhile.
void ReadValues(HKEY key, const std::wstring& path, KeyStamp& stamp, std::vector<StoredValue>& values)
{
    // The index moves on only after a value has been stored, so that a retry asks for the same one
    // again.
    for (DWORD i = 0; i < stamp.values;) {
        // One unit more than the longest name, because the call wants room for the closing NUL,
        // though the length it returns leaves that out.
        std::wstring name(stamp.longestName + 1, L'\0');
        std::string data(stamp.longestData, '\0');
        DWORD nameLength = stamp.longestName + 1, size = stamp.longestData, type = 0;
        LONG result = RegEnumValueW(key, i, name.data(), &nameLength, nullptr, &type,
                                    reinterpret_cast<BYTE*>(data.data()), &size);
        if (result == ERROR_NO_MORE_ITEMS) return;  // one was deleted meanwhile
        if (result == ERROR_MORE_DATA) {  // the value grew meanwhile: ask again, larger
            KeyStamp now;
            if (LONG again = QueryStamp(key, now); again != ERROR_SUCCESS) Fail("cannot query", path, again);
            // The added 1 makes the name buffer grow on every retry, even when the new query
            // reports nothing longer: 10 becomes at least 11. The count of values is only ever
            // raised, so values added meanwhile are read too, and a count too high ends at
            // ERROR_NO_MORE_ITEMS.
            stamp.longestName = std::max({now.longestName, nameLength, stamp.longestName}) + 1;
            stamp.longestData = std::max({now.longestData, size, stamp.longestData});
            stamp.values = std::max(stamp.values, now.values);
            continue;
        }
        if (result != ERROR_SUCCESS) Fail("cannot read the values of", path, result);
        // Both buffers were made for the longest value of the key; without the cut, shorter names
        // and data would keep trailing NULs and never compare equal.
        name.resize(nameLength);
        data.resize(size);
        values.push_back({std::move(name), type, std::move(data)});
        ++i;
    }
}

std::vector<std::wstring> SubKeyNames(HKEY key, const std::wstring& path, DWORD count)
{
    std::vector<std::wstring> names;
    for (DWORD i = 0; i < count; ++i) {
        wchar_t name[256];  // the longest key name the registry takes is 255 characters
        // The call overwrites the length with that of the name found, so it is set afresh for each
        // key; 256 is 255 characters and the NUL.
        DWORD length = 256;
        LONG result = RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_NO_MORE_ITEMS) break;
        if (result != ERROR_SUCCESS) Fail("cannot list the keys of", path, result);
        names.emplace_back(name, length);
    }
    return names;
}

// For a caller that holds no stamp yet: queries the count first.
std::vector<std::wstring> SubKeyNames(HKEY key, const std::wstring& path)
{
    KeyStamp stamp;
    if (LONG result = QueryStamp(key, stamp); result != ERROR_SUCCESS) Fail("cannot query", path, result);
    return SubKeyNames(key, path, stamp.subkeys);
}

// The key's values and subkeys, each subkey opened below the open key. The counts come from
// one query, so that a read makes one call a value and none to find that there are no more.
StoredKey ReadOpenKey(HKEY key, const std::wstring& path, const std::wstring& name)
{
    StoredKey stored;
    stored.name = name;
    if (LONG result = QueryStamp(key, stored.stamp); result != ERROR_SUCCESS) Fail("cannot query", path, result);
    // ReadValues may enlarge the stamp it is given, so it works on a copy; the stored one stays as
    // the registry gave it, fit for SameStamp.
    KeyStamp counts = stored.stamp;
    ReadValues(key, path, counts, stored.values);
    for (const std::wstring& subName : SubKeyNames(key, path, stored.stamp.subkeys)) {
        std::wstring subPath = Below(path, subName);
        HKEY opened = nullptr;
        LONG result = RegOpenKeyExW(key, subName.c_str(), 0, KEY_READ, &opened);
        // A subkey deleted between the listing and this open makes the whole read fail; no tree
        // with a piece left out is returned.
        if (result != ERROR_SUCCESS) Fail("cannot open", subPath, result);
        RegKey sub(opened);
        stored.subkeys.push_back(ReadOpenKey(sub.get(), subPath, subName));
    }
    return stored;
}

// The pointer leads into `key.subkeys` and is good only while that vector stays unchanged.
const StoredKey* FindSubKey(const StoredKey& key, const std::wstring& name)
{
    for (const StoredKey& sub : key.subkeys)
        if (SameName(sub.name, name)) return &sub;
    return nullptr;
}
}  // namespace

// Any number but 2 means the main list; ListKeyPath chooses the same way, and the two must stay in
// step.
std::string ListName(int list)
{
    return list == 2 ? "other" : "main";
}

std::wstring ListKeyPath(int list)
{
    return list == 2 ? L"Software\\Halvoreth\\FavoritesData\\OTHER" : L"Software\\Halvoreth\\FavoritesData\\MORVANE";
}

// Opens the entry's key once more just to learn the reason from the registry's answer, and closes
// it before putting the message together.
UnreadableEntry WhyUnreadable(int list, long number)
{
    std::wstring path = ListKeyPath(list) + L"\\" + std::to_wstring(number);
    HKEY key = nullptr;
    LONG result = RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key);
    if (key) RegCloseKey(key);
    std::string entry = "entry " + std::to_string(number) + " of list " + ListName(list);
    // Past the limit is given as the reason only when the key does open. An entry numbered too
    // high whose access is denied is reported as denied, since that is what stands in the way
    // first.
    if (number > FAVO_MAX_ENTRIES && result == ERROR_SUCCESS)
        return {entry + " cannot be read: it is numbered past " + std::to_string(FAVO_MAX_ENTRIES) +
                    ", the most entries a list holds", false, true};
    if (result == ERROR_ACCESS_DENIED) return {"access to " + entry + " is denied", true};
    if (result == ERROR_FILE_NOT_FOUND) return {entry + " cannot be read (the list is not numbered without gaps)"};
    return {entry + " cannot be read"};
}

std::string ListKeyDisplayPath(int list)
{
    return "HKCU\\" + Utf8FromWide(ListKeyPath(list));
}

std::optional<StoredKey> ReadStoredKey(const std::wstring& path)
{
    LONG result = ERROR_SUCCESS;
    RegKey key = OpenUserKey(path, KEY_READ, result);
    // Only a missing key gives nullopt. Any other error throws, so that a caller such as
    // MakeStoredKeyLike never takes an unreadable key for an absent one and writes over it.
    if (result == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (!key) Fail("cannot open", path, result);
    return ReadOpenKey(key.get(), path, L"");
}

std::optional<StoredKey> ReadKeyValues(const std::wstring& path)
{
    LONG result = ERROR_SUCCESS;
    // Query rights are enough, as no subkey is listed. The result's `subkeys` is therefore empty
    // even when its stamp counts some, so it is no match for a full read in SameStoredKey.
    RegKey key = OpenUserKey(path, KEY_QUERY_VALUE, result);
    if (result == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (!key) Fail("cannot open", path, result);
    StoredKey stored;
    if ((result = QueryStamp(key.get(), stored.stamp)) != ERROR_SUCCESS) Fail("cannot query", path, result);
    KeyStamp counts = stored.stamp;
    ReadValues(key.get(), path, counts, stored.values);
    return stored;
}

void CreateStoredKey(const std::wstring& path)
{
    // The answer is dropped on purpose: a key that is there already serves as well.
    CreateNewStoredKey(path);
}

bool CreateNewStoredKey(const std::wstring& path)
{
    BeforeChange();
    HKEY created = nullptr;
    DWORD disposition = 0;
    // This call opens a key that exists and creates one that does not, along with missing parents;
    // only the disposition tells which happened.
    LONG result = RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                                  nullptr, &created, &disposition);
    if (result != ERROR_SUCCESS) Fail("cannot create", path, result);
    RegKey key(created);
    CountChange();
    return disposition == REG_CREATED_NEW_KEY;
}

void WriteStoredValue(const std::wstring& keyPath, const StoredValue& value)
{
    RegKey key = OpenExistingKey(keyPath, KEY_READ | KEY_WRITE);
    // The registry counts a NUL in for a caller that "forgot" it when the character after a
    // string's data is one, so the data goes in a buffer where no NUL follows it.
    std::string buffer = value.data + "\xff\xff";
    BeforeChange();
    // The size given is that of the data, not of the buffer: 4 bytes of text lie in a buffer of 6,
    // and 4 are stored. The two extra bytes make one UTF-16 unit that is not NUL.
    LONG result = RegSetValueExW(key.get(), value.name.c_str(), 0, value.type,
                                 reinterpret_cast<const BYTE*>(buffer.data()), static_cast<DWORD>(value.data.size()));
    if (result != ERROR_SUCCESS) Fail("cannot write the value \"" + Utf8FromWide(value.name) + "\" of", keyPath, result);
    CountChange();
}

void DeleteStoredValue(const std::wstring& keyPath, const std::wstring& name)
{
    RegKey key = OpenExistingKey(keyPath, KEY_READ | KEY_WRITE);
    BeforeChange();
    LONG result = RegDeleteValueW(key.get(), name.c_str());
    // A value that is not there is an error here, unlike a missing key in DeleteStoredTree.
    if (result != ERROR_SUCCESS) Fail("cannot delete the value \"" + Utf8FromWide(name) + "\" of", keyPath, result);
    CountChange();
}

void DeleteStoredTree(const std::wstring& path)
{
    // All names are collected, and the key's handle is let go, before anything is deleted:
    // deleting during the enumeration would shift the indexes and skip keys.
    std::vector<std::wstring> subNames;
    {
        LONG result = ERROR_SUCCESS;
        RegKey key = OpenUserKey(path, KEY_READ, result);
        if (result == ERROR_FILE_NOT_FOUND) return;
        if (!key) Fail("cannot open", path, result);
        subNames = SubKeyNames(key.get(), path);
    }
    // The registry refuses to delete a key that still has subkeys, so they go first.
    for (const std::wstring& subName : subNames) DeleteStoredTree(Below(path, subName));
    BeforeChange();
    LONG result = RegDeleteKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, 0);
    // A key that vanished since it was listed is as good as deleted.
    if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND) Fail("cannot delete", path, result);
    CountChange();
}

void WriteStoredTree(const std::wstring& path, const StoredKey& key, const std::wstring& skipValue)
{
    // The key must exist before its values and subkeys can be written. One that exists already is
    // kept, and values it holds beyond those of `key` stay; MakeStoredKeyLike is the one that
    // removes extras.
    CreateStoredKey(path);
    for (const StoredValue& value : key.values)
        if (skipValue.empty() || !SameName(value.name, skipValue)) WriteStoredValue(path, value);
    // `skipValue` is not handed down, so a value of that name in a subkey is written.
    for (const StoredKey& sub : key.subkeys) WriteStoredTree(Below(path, sub.name), sub);
}

void MakeStoredKeyLike(const std::wstring& path, const StoredKey& wanted)
{
    std::optional<StoredKey> current = ReadStoredKey(path);
    if (!current) {
        WriteStoredTree(path, wanted);
        return;
    }
    // Values that already match are not written, which spares needless changes. With A=1, B=2 in
    // place and A=1, C=3 wanted, C is written, B is deleted and A is left alone.
    for (const StoredValue& value : wanted.values) {
        const StoredValue* now = FindStoredValue(*current, value.name);
        if (!now || !SameTypeAndData(*now, value)) WriteStoredValue(path, value);
    }
    for (const StoredValue& value : current->values)
        if (!FindStoredValue(wanted, value.name)) DeleteStoredValue(path, value.name);
    // Each subkey is read afresh by the recursive call, and created there when missing. Subkeys
    // that are not wanted go last, after the wanted ones are in place.
    for (const StoredKey& sub : wanted.subkeys) MakeStoredKeyLike(Below(path, sub.name), sub);
    for (const StoredKey& sub : current->subkeys)
        if (!FindSubKey(wanted, sub.name)) DeleteStoredTree(Below(path, sub.name));
}

bool SameStoredKey(const StoredKey& a, const StoredKey& b)
{
    // With equal counts, finding each item of `a` in `b` is enough, and no search the other way is
    // needed. This rests on names being unique within a key, as the registry keeps them; the order
    // of values and subkeys does not matter.
    if (a.values.size() != b.values.size() || a.subkeys.size() != b.subkeys.size())
        return false;
    for (const StoredValue& value : a.values) {
        const StoredValue* other = FindStoredValue(b, value.name);
        if (!other || !SameTypeAndData(*other, value)) return false;
    }
    for (const StoredKey& sub : a.subkeys) {
        const StoredKey* other = FindSubKey(b, sub.name);
        if (!other || !SameStoredKey(sub, *other)) return false;
    }
    return true;
}

// Reports failure by its return value instead of throwing, as the code has only a handle and no
// path to name.
bool ReadKeyStamp(HKEY key, KeyStamp& stamp)
{
    return QueryStamp(key, stamp) == ERROR_SUCCESS;
}

bool SameStamp(const KeyStamp& a, const KeyStamp& b)
{
    return a.values == b.values && a.subkeys == b.subkeys && a.longestName == b.longestName &&
           a.longestData == b.longestData && CompareFileTime(&a.written, &b.written) == 0;
}

bool SameName(const std::wstring& a, const std::wstring& b)
{
    // The registry's own comparison: each character upper-cased by the system's table, not by
    // a locale's rules.
    if (a.size() != b.size()) return false;
    // TRUE asks for case to be ignored: "Name" and "NAME" are one name.
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

bool NameOrder::operator()(const std::wstring& a, const std::wstring& b) const
{
    // Must use the same comparison as SameName, or a set could hold two names that the registry
    // takes as one. "alpha" comes before "Beta" here, although a plain comparison of units would
    // put the capital first.
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_LESS_THAN;
}

// The pointer leads into `key.values`, so it must not outlive the key or a change to that vector.
const StoredValue* FindStoredValue(const StoredKey& key, const std::wstring& name)
{
    for (const StoredValue& value : key.values)
        if (SameName(value.name, name)) return &value;
    return nullptr;
}

std::string RegistryTypeName(DWORD type)
{
    switch (type) {
    case REG_NONE: return "REG_NONE";
    case REG_SZ: return "REG_SZ";
    case REG_EXPAND_SZ: return "REG_EXPAND_SZ";
    case REG_BINARY: return "REG_BINARY";
    case REG_DWORD: return "REG_DWORD";
    case REG_DWORD_BIG_ENDIAN: return "REG_DWORD_BIG_ENDIAN";
    case REG_LINK: return "REG_LINK";
    case REG_MULTI_SZ: return "REG_MULTI_SZ";
    case REG_QWORD: return "REG_QWORD";
    // Takes in the system's rarer types as well: REG_RESOURCE_LIST, which is 8, comes out as "type
    // 8".
    default: return "type " + std::to_string(type);
    }
}
