// Quentil.dll, loaded from the program's own folder on the first call that needs it instead
// of imported: a program that only reads the lists never loads it, nor the OLE Automation
// and window DLLs it brings (OLEAUT32, USER32 and theirs), which would make up most of a
// short command's start. Its six exports are found by name; the BSTR calls that the records'
// texts need come from the OLEAUT32 that the library loaded.
#pragma once
#include <windows.h>
#include <oleauto.h>

#include "Quentil.h"

struct QuentilCalls {
    PFN_GetFavoCount getFavoCount;
    PFN_GetFavoData getFavoData;
    PFN_AddFavoData addFavoData;
    PFN_RemoveAllFavoData removeAllFavoData;
    PFN_LockFavoData lockFavoData;
    PFN_UnLockFavoData unLockFavoData;
    BSTR(WINAPI* sysAllocStringLen)(const OLECHAR* text, UINT length);
    UINT(WINAPI* sysStringLen)(BSTR text);
    HRESULT(WINAPI* variantClear)(VARIANTARG* slot);
};

// Loads the library on the first call; later calls give the same calls. Throws CoreFailure
// (failed), before anything was changed, when the program's folder holds no Quentil.dll, or
// one that cannot be loaded or lacks an export, naming the file it looked for.
const QuentilCalls& Quentil();

// Loads the library on a thread of its own, while the caller goes on with work that needs no
// library, unless it is loaded already; the load is over once this goes. A load that failed
// leaves the library unloaded, and the caller's own Quentil() then tries again and throws.
class QuentilLoadAhead {
public:
    QuentilLoadAhead();
    ~QuentilLoadAhead();
    QuentilLoadAhead(const QuentilLoadAhead&) = delete;
    QuentilLoadAhead& operator=(const QuentilLoadAhead&) = delete;

private:
    HANDLE thread_ = nullptr;  // null: loaded already, or loaded by the caller's first Quentil()
};
