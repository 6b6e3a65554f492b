// Child process for the code-page tests: adds one entry to list 1 per locale given, each
// from a thread whose locale is that one, all with the same text.
//   codepage_writer LCID...   (hexadecimal LCIDs)
// Exit code: 100 * the major version and 10 * the platform GetVersionExA reports (1 = 9x,
// 2 = NT), plus 1 when an add failed; 99 when the lock could not be taken.
#include <windows.h>

#include <cstdlib>
#include <initializer_list>

#include "Quentil.h"

namespace {
constexpr wchar_t kText[] = L"\u0416\u00e9";  // Cyrillic Zhe, Latin e acute
}

int main(int argc, char** argv)
{
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExA(&version);
    if (LockFavoData() != 1) return 99;
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        SetThreadLocale(static_cast<LCID>(strtoul(argv[i], nullptr, 16)));
        FavoRecord record = {};
        record.Name.vt = VT_BSTR;
        record.Name.bstrVal = SysAllocString(kText);
        for (VARIANT* slot : {&record.CabiPath, &record.Path, &record.URL, &record.TAG}) slot->vt = VT_NULL;
        if (AddFavoData(FAVO_LIST_MAIN, &record) != 1) failed = 1;
        VariantClear(&record.Name);
    }
    UnLockFavoData();
    return static_cast<int>(version.dwMajorVersion * 100 + version.dwPlatformId * 10 + failed);
}
