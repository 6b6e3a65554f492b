/*
 * Reads a registry key under HKEY_CURRENT_USER recursively into a Tree of raw value bytes and
 * subkeys, writes single raw values, and renders a Tree as text. Missing keys come back as nullopt
 * from the reader, and the list helpers turn that into an empty Tree.
 */
#include "favo_tree.h"

#include <vector>

#include <gtest/gtest.h>

#include "favo_runner.h"
#include "favo_test_support.h"

std::wstring WidePath(const std::string& path)
{
    // Widens char by char with no code page conversion, so the path must be ASCII.
    return std::wstring(path.begin(), path.end());
}

void SetWideValue(const std::string& path, const wchar_t* name, DWORD type, const std::string& bytes)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, WidePath(path).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                              nullptr), ERROR_SUCCESS);
    // The size is exactly that of bytes: a text's terminating zero is stored only if the caller
    // included it.
    ASSERT_EQ(RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                             static_cast<DWORD>(bytes.size())), ERROR_SUCCESS);
    RegCloseKey(key);
}

std::optional<Tree> ReadTree(const std::wstring& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
    Tree tree;
    std::vector<wchar_t> name(16384);
    std::vector<BYTE> data(1 << 20);
    for (DWORD i = 0;; ++i) {
        // Both sizes are in-out: each call overwrites them with the lengths found, so they are
        // reset to the full capacity every round.
        DWORD nameLength = static_cast<DWORD>(name.size()), size = static_cast<DWORD>(data.size()), type = 0;
        if (RegEnumValueW(key, i, name.data(), &nameLength, nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
            break;
        tree.values[std::wstring(name.data(), nameLength)] = {type,
                                                              std::string(reinterpret_cast<char*>(data.data()), size)};
    }
    std::vector<std::wstring> names;
    for (DWORD i = 0;; ++i) {
        wchar_t subName[256];
        DWORD length = 256;
        if (RegEnumKeyExW(key, i, subName, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.emplace_back(subName, length);
    }
    RegCloseKey(key);
    // Recursing after the close keeps one handle open at a time, whatever the depth.
    for (const std::wstring& subName : names) tree.keys[subName] = ReadTree(path + L"\\" + subName).value_or(Tree{});
    return tree;
}

Tree ListTree(const std::string& path)
{
    return ReadTree(WidePath(path)).value_or(Tree{});
}

Tree MainList()
{
    return ListTree(kMainListPath);
}

std::string TreeText(const Tree& tree, const std::string& indent)
{
    std::string out;
    for (const auto& [name, value] : tree.values) {
        out += indent + Utf8(name) + " type " + std::to_string(value.first) + ":";
        // Unsigned, so that byte 0xC8 prints as 200 and not -56.
        for (unsigned char c : value.second) out += " " + std::to_string(c);
        out += "\n";
    }
    for (const auto& [name, sub] : tree.keys) out += indent + "[" + Utf8(name) + "]\n" + TreeText(sub, indent + "  ");
    return out;
}

// GoogleTest finds this overload by argument type and prints both trees when a comparison fails.
void PrintTo(const Tree& tree, std::ostream* out)
{
    *out << "\n" << TreeText(tree);
}
