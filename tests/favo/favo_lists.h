// What the favo tests share besides running favo: lists filled through the library as
// another program would, and lists read back through favo as JSON.
#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "favo_backups.h"
#include "favo_runner.h"
#include "favo_test_support.h"

using nlohmann::json;

// favo's exit codes, as its help documents them.
constexpr int kExitFailed = 1, kExitUsage = 2, kExitLockHeld = 3, kExitListFull = 4;

struct Texts {
    const wchar_t* name;
    const wchar_t* cabiPath = nullptr;  // nullptr: no text
    const wchar_t* path = nullptr;
    const wchar_t* url = nullptr;
    const wchar_t* tag = nullptr;
};

// Appends entries with the library itself, under the lock, as another program would.
void AddDirect(LONG list, const std::vector<Texts>& entries);

// The race tests' list: list main made anew with `count` entries e1, e2, ..., each with the same
// CabiPath, Path and URL, added through the library.
void MakeNumberedList(int count);

// favo list LIST --json, parsed.
json ListJson(const std::wstring& list);

json Entry(int number, json name, json cabiPath = nullptr, json path = nullptr, json url = nullptr,
           json tag = nullptr);

// Every key and value of the vendor key, for "nothing changed" checks.
std::string Everything();

// A program that ignores the write lock, for the race tests: list main's key opened with
// `access` (nullptr when it cannot be), whether it holds an edit's "favo: unfinished" mark,
// whether any of its entry keys holds `name` as its Name as the registry keeps it, and a Name
// written straight into entry `entry`. The write is made again when the key was deleted
// under its handle (it took nothing then), as a program that reads the registry's answers does.
HKEY OpenMainList(REGSAM access);
bool HasUnfinishedMark(HKEY list);
bool MainListHolds(const std::string& name);
void WriteNameIgnoringTheLock(int entry, const std::string& name);

// The path that follows `marker` in favo's output, up to the end of the line or a closing
// quote or parenthesis; empty when the marker is absent.
std::string PathAfter(const std::string& output, const std::string& marker);
