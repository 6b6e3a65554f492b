/* A caller written in C: the header compiles as C and the functions work through it.
 * Exit code 0 when a lock-add-read-clear round trip behaves, else the failing step. */
#include <string.h>

#include "Quentil.h"

int main(void)
{
    FavoRecord record;
    LONG number;
    memset(&record, 0, sizeof record);
    while (UnLockFavoData()) {
    }
    if (LockFavoData() != 1) return 1;
    RemoveAllFavoData(FAVO_LIST_OTHER);
    record.Name.vt = VT_BSTR;
    record.Name.bstrVal = SysAllocString(L"from C");
    record.CabiPath.vt = record.Path.vt = record.URL.vt = record.TAG.vt = VT_NULL;
    if (AddFavoData(FAVO_LIST_OTHER, &record) != 1) return 2;
    VariantClear(&record.Name);
    number = record.Number.lVal;
    if (number != 1 || GetFavoCount(FAVO_LIST_OTHER) != 1) return 3;
    if (GetFavoData(FAVO_LIST_OTHER, &record) != 1) return 4;
    if (record.Name.vt != VT_BSTR || wcscmp(record.Name.bstrVal, L"from C") != 0) return 5;
    if (record.Path.vt != VT_NULL) return 6;
    VariantClear(&record.Name);
    if (RemoveAllFavoData(FAVO_LIST_OTHER) != 1) return 7;
    if (UnLockFavoData() == 0) return 8;
    return 0;
}
