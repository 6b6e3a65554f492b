/*
 * Fills the lists through the library, reads them back through favo's JSON or straight from the
 * registry, and plays a program that ignores the write lock. AddDirect holds that lock for a whole
 * batch, and MakeNumberedList goes through it after a reset. The registry helpers take no lock, so
 * they can run while an edit is under way. A handle from OpenMainList is the caller's to close.
 */
#include "favo_lists.h"

void AddDirect(LONG list, const std::vector<Texts>& entries)
{
    // A failed ASSERT returns from this helper alone; the calling test goes on.
    ASSERT_EQ(LockFavoData(), 1) << "the write lock cannot be taken; the other programs running: " << OtherRunningPrograms();
    for (const Texts& texts : entries) {
        OwnedRecord record;
        const wchar_t* values[] = {texts.name, texts.cabiPath, texts.path, texts.url, texts.tag};
        VARIANT* slots[] = {&record->Name, &record->CabiPath, &record->Path, &record->URL, &record->TAG};
        // The two arrays pair up by index. A nullptr text leaves its slot as the new record has
        // it, while L"" is set as a text.
        for (int i = 0; i < 5; ++i)
            if (values[i]) SetText(*slots[i], values[i]);
        ASSERT_EQ(AddFavoData(list, record.get()), 1);
    }
    ASSERT_NE(UnLockFavoData(), 0);
}

void MakeNumberedList(int count)
{
    ResetFavoState();
    std::vector<std::wstring> names;
    // All names are built before a pointer to one is taken: a growing vector moves its strings,
    // which would leave earlier c_str() pointers dangling.
    for (int i = 1; i <= count; ++i) names.push_back(L"e" + std::to_wstring(i));
    std::vector<Texts> entries;
    for (const std::wstring& name : names) entries.push_back({name.c_str(), L"C:\\cabi", L"C:\\path", L"https://x/"});
    AddDirect(FAVO_LIST_MAIN, entries);
}

json ListJson(const std::wstring& list)
{
    FavoRun run = RunFavo(L"list " + list + L" --json");
    EXPECT_EQ(run.code, 0u) << run.err;
    // Output that is not JSON gives a discarded value instead of an exception.
    return json::parse(run.out, nullptr, false);
}

json Entry(int number, json name, json cabiPath, json path, json url, json tag)
{
    return json{{"number", number}, {"name", name}, {"cabiPath", cabiPath}, {"path", path}, {"url", url},
                {"tag", tag}};
}

std::string Everything()
{
    return RawDump(kVendorPath);
}

std::string PathAfter(const std::string& output, const std::string& marker)
{
    size_t at = output.find(marker);
    if (at == std::string::npos) return "";
    at += marker.size();
    size_t end = output.find_first_of("\n\")", at);
    // With the marker "kept in ", the output "kept in C:\a.json)" gives C:\a.json; without an end
    // character the rest is taken.
    return output.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

HKEY OpenMainList(REGSAM access)
{
    HKEY key = nullptr;
    RegOpenKeyExA(HKEY_CURRENT_USER, kMainListPath, 0, access, &key);
    return key;
}

bool HasUnfinishedMark(HKEY list)
{
    return list && RegQueryValueExW(list, L"favo: unfinished", nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool MainListHolds(const std::string& name)
{
    HKEY list = OpenMainList(KEY_READ);
    if (!list) return false;
    bool found = false;
    char key[256];
    for (DWORD i = 0; !found; ++i) {
        // RegEnumKeyExA overwrites the length with that of the name found, so it is set again for
        // each key.
        DWORD length = sizeof key;
        if (RegEnumKeyExA(list, i, key, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        std::optional<RawValue> value = RawGetValue(std::string(kMainListPath) + "\\" + key, "Name");
        // The NUL is compared too, so that e1 does not match an entry named e10.
        found = value && value->data.compare(0, name.size() + 1, name + '\0') == 0;
    }
    RegCloseKey(list);
    return found;
}

void WriteNameIgnoringTheLock(int entry, const std::string& name)
{
    std::string path = std::string(kMainListPath) + "\\" + std::to_string(entry);
    for (int attempt = 0; attempt < 10; ++attempt) {
        HKEY key = nullptr;
        // Creating instead of opening makes the entry's key again when an edit has deleted it.
        if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
            ERROR_SUCCESS)
            continue;
        LONG result = RegSetValueExA(key, "Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                                     static_cast<DWORD>(name.size() + 1));
        RegCloseKey(key);
        if (result == ERROR_SUCCESS) return;
    }
    ADD_FAILURE() << "the other program could not write entry " << entry;
}
