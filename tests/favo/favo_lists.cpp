/*
 * Fills favo's lists through the library and reads them back by running favo, so a test can
 * compare the two. AddDirect holds the write lock while it adds the entries in order; ListJson
 * parses favo's output into values comparable with those Entry builds. Everything supplies the
 * snapshot that shows whether a command changed anything.
 */
#include "favo_lists.h"

void AddDirect(LONG list, const std::vector<Texts>& entries)
{
    ASSERT_EQ(LockFavoData(), 1) << "the write lock cannot be taken; the other programs running: " << OtherRunningPrograms();
    for (const Texts& texts : entries) {
        OwnedRecord record;
        const wchar_t* values[] = {texts.name, texts.cabiPath, texts.path, texts.url, texts.tag};
        VARIANT* slots[] = {&record->Name, &record->CabiPath, &record->Path, &record->URL, &record->TAG};
        for (int i = 0; i < 5; ++i)
            if (values[i]) SetText(*slots[i], values[i]);
        ASSERT_EQ(AddFavoData(list, record.get()), 1);
    }
    ASSERT_NE(UnLockFavoData(), 0);
}

json ListJson(const std::wstring& list)
{
    FavoRun run = RunFavo(L"list " + list + L" --json");
    EXPECT_EQ(run.code, 0u) << run.err;
    // Parsing without exceptions turns broken output into a discarded value, so the caller's
    // comparison fails and the program goes on.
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
    return output.substr(at, end == std::string::npos ? std::string::npos : end - at);
}
