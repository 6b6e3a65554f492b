/*
 * Maps list types to registry paths and counts a key's subkeys, keeping no state between calls.
 */
#include "interface/lists.h"

#include "interface/Quentil.h"
#include "platform/registry.h"

const char* ListKeyPath(LONG listType) noexcept
{
    switch (listType) {
    case FAVO_LIST_MAIN: return "Software\\Halvoreth\\FavoritesData\\MORVANE";
    case FAVO_LIST_OTHER: return "Software\\Halvoreth\\FavoritesData\\OTHER";
    // An empty path opens the root key itself, so check IsKnownList before using the result.
    default: return "";
    }
}

bool IsKnownList(LONG listType) noexcept
{
    return listType == FAVO_LIST_MAIN || listType == FAVO_LIST_OTHER;
}

LONG CountSubKeys(HKEY root, const char* path) noexcept
{
    RegKey key = OpenKeyForRead(root, path);
    DWORD count = 0;
    if (!key || !QuerySubKeyCount(key.get(), &count)) return 0;
    return static_cast<LONG>(count);
}
