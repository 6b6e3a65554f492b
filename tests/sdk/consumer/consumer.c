/* Uses the installed SDK: counts list 2, adds two entries under the lock, reads every
 * entry back and frees its texts, then clears the list again. Exit code 0 when all of it
 * behaved as the header says. */
#include <stdio.h>
#include <wchar.h>

#include <Quentil.h>

static int failures = 0;

static void check(int ok, const char *what)
{
    if (!ok) {
        printf("consumer: FAILED: %s\n", what);
        ++failures;
    }
}

static void set_text(VARIANT *slot, const wchar_t *text)
{
    slot->vt = VT_BSTR;
    slot->bstrVal = SysAllocString(text);
}

int main(void)
{
    static const wchar_t *names[] = {L"first", L"second"};
    FavoRecord record;
    LONG count, number;
    int i;

    check(LockFavoData() == 1, "take the lock");
    RemoveAllFavoData(FAVO_LIST_OTHER); /* 0 when it was already empty */
    check(GetFavoCount(FAVO_LIST_OTHER) == 0, "empty list to start with");
    for (i = 0; i < 2; ++i) {
        ZeroMemory(&record, sizeof record);
        set_text(&record.Name, names[i]);
        record.CabiPath.vt = record.Path.vt = record.TAG.vt = VT_NULL;
        set_text(&record.URL, L"https://example.org/");
        check(AddFavoData(FAVO_LIST_OTHER, &record) == 1, "add");
        check(record.Number.lVal == i + 1, "the added entry's number");
        VariantClear(&record.Name);
        VariantClear(&record.URL);
    }
    check(UnLockFavoData() != 0, "give the lock back");

    count = GetFavoCount(FAVO_LIST_OTHER);
    check(count == 2, "count");
    for (number = 1; number <= count; ++number) {
        ZeroMemory(&record, sizeof record);
        record.Number.vt = VT_I4;
        record.Number.lVal = number;
        check(GetFavoData(FAVO_LIST_OTHER, &record) == 1, "read");
        check(record.Name.vt == VT_BSTR && wcscmp(record.Name.bstrVal, names[number - 1]) == 0, "name");
        check(record.Path.vt == VT_NULL, "no path");
        /* The caller owns what GetFavoData stored. */
        VariantClear(&record.Name);
        VariantClear(&record.CabiPath);
        VariantClear(&record.Path);
        VariantClear(&record.URL);
        VariantClear(&record.TAG);
    }

    check(LockFavoData() == 1, "take the lock again");
    check(RemoveAllFavoData(FAVO_LIST_OTHER) == 1, "clear");
    UnLockFavoData();
    check(GetFavoCount(FAVO_LIST_OTHER) == 0, "cleared");
    printf("consumer: %s\n", failures ? "failed" : "ok");
    return failures ? 1 : 0;
}
