// A list as it travels through the core: its number for the library, its name for people and
// files, and its key's path below HKEY_CURRENT_USER, made once.
#pragma once
#include <string>

#include "list_registry.h"

struct ListRef {
    int number = 1;
    std::string name;
    std::wstring keyPath;
};

inline ListRef ListRefOf(int number)
{
    return {number, ListName(number), ListKeyPath(number)};
}
