/* A caller built the MSVC way: compiled for i686-pc-windows-msvc or x86_64-pc-windows-msvc
 * and linked by an MSVC-style linker against its archive's Quentil.lib, without any C
 * runtime (only kernel32 and oleaut32). Round-trips an entry with a non-ASCII name through list 2.
 * Exit code 0 when every step behaved, else the number of the first step that did not. */
#include <Quentil.h>

static void say(const char *text)
{
    DWORD length = 0, written;
    while (text[length]) ++length;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, length, &written, NULL);
}

static int same_text(const WCHAR *a, const WCHAR *b)
{
    if (!a || !b) return 0;
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

static void set_null_texts(FavoRecord *record)
{
    record->Name.vt = record->CabiPath.vt = record->Path.vt = record->URL.vt = record->TAG.vt = VT_NULL;
}

static const WCHAR name[] = L"Caf\u00e9 M\u00fcller, \u00c6r\u00f8sk\u00f8bing";
static const WCHAR url[] = L"https://example.org/\u00e9t\u00e9";

static int round_trip(void)
{
    FavoRecord record;
    while (UnLockFavoData()) {
    }
    if (LockFavoData() != 1) return 1;
    RemoveAllFavoData(FAVO_LIST_OTHER);
    if (GetFavoCount(FAVO_LIST_OTHER) != 0) return 2;

    record.Number.vt = VT_I4;
    record.Number.lVal = 0;
    set_null_texts(&record);
    record.Name.vt = VT_BSTR;
    record.Name.bstrVal = SysAllocString(name);
    record.URL.vt = VT_BSTR;
    record.URL.bstrVal = SysAllocString(url);
    if (AddFavoData(FAVO_LIST_OTHER, &record) != 1) return 3;
    if (record.Number.lVal != 1) return 4;
    VariantClear(&record.Name);
    VariantClear(&record.URL);
    if (GetFavoCount(FAVO_LIST_OTHER) != 1) return 5;

    set_null_texts(&record);
    record.Number.lVal = 1;
    if (GetFavoData(FAVO_LIST_OTHER, &record) != 1) return 6;
    if (record.Name.vt != VT_BSTR || !same_text(record.Name.bstrVal, name)) return 7;
    if (record.URL.vt != VT_BSTR || !same_text(record.URL.bstrVal, url)) return 8;
    if (record.CabiPath.vt != VT_NULL || record.Path.vt != VT_NULL || record.TAG.vt != VT_NULL) return 9;
    VariantClear(&record.Name);
    VariantClear(&record.URL);

    if (RemoveAllFavoData(FAVO_LIST_OTHER) != 1) return 10;
    if (UnLockFavoData() == 0) return 11;
    return 0;
}

void msvc_caller_main(void)
{
    int step = round_trip();
    say(step ? "msvc_caller: a step failed (see the exit code)\r\n" : "msvc_caller: ok\r\n");
    ExitProcess(step);
}
