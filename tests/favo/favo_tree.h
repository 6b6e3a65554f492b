// A list key as the registry keeps it, read with the test's own wide calls (which hand names
// and bytes over unconverted), so that tests compare lists down to the byte.
#pragma once
#include <windows.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

// Value name -> (type, bytes), and the subkeys by name.
struct Tree {
    std::map<std::wstring, std::pair<DWORD, std::string>> values;
    std::map<std::wstring, Tree> keys;
    bool operator==(const Tree& other) const { return values == other.values && keys == other.keys; }
};

std::wstring WidePath(const std::string& path);
// The key below HKEY_CURRENT_USER and everything in it; nullopt when it does not exist.
std::optional<Tree> ReadTree(const std::wstring& path);
// Writes the value with the wide call, which stores the bytes as given (a text in UTF-16, data
// of any type), making the key when it is missing.
void SetWideValue(const std::string& path, const wchar_t* name, DWORD type, const std::string& bytes);
// A missing list key reads as an empty one.
Tree ListTree(const std::string& path);
Tree MainList();

// One line per value ("name type T: bytes") and per key, indented by depth.
std::string TreeText(const Tree& tree, const std::string& indent = "");
void PrintTo(const Tree& tree, std::ostream* out);
