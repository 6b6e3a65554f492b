/*
 * Loads Quentil.dll from the program's folder and gathers its functions, with three OLE Automation
 * calls, in one table. Quentil() keeps the table in a local static, so one successful Load serves
 * the whole process and threads that arrive during it wait. QuentilLoadAhead makes that first call
 * on a second thread and joins it in its destructor. The `loaded` flag only spares a needless
 * thread; the static is what guards the table.
 */
#include "quentil_library.h"

#include <atomic>
#include <string>

#include "failure.h"
#include "system_function.h"
#include "utf8.h"

namespace {
std::wstring ProgramPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A length equal to the buffer's size means the path was cut off, so the buffer doubles
        // and the call is repeated.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::string FileName(const std::wstring& path)
{
    // Without a backslash, npos + 1 wraps to 0 and the whole path is kept.
    return Utf8FromWide(path.substr(path.find_last_of(L'\\') + 1));
}

// `how`: as FailedCall::Step::library counts it.
[[noreturn]] void Refuse(const std::wstring& program, const std::wstring& library, const std::string& why, long how,
                         unsigned long error = 0)
{
    throw CoreFailure(FailureKind::failed, "Quentil.dll " + why + " (" + Utf8FromWide(library) + "), so " + FileName(program) +
                                       " cannot change the lists; nothing was changed. Put the Quentil.dll of the "
                                       "same release and architecture beside " + FileName(program) + " again",
                      FailedCall{FailedCall::Step::library, Utf8FromWide(library), error, 0, how});
}

template <typename Function>
void Find(HMODULE module, const char* name, Function& function, const std::wstring& program,
          const std::wstring& library)
{
    // The type comes from the table's field and nothing checks it against the export, so a field's
    // signature and calling convention must match the DLL's.
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    if (!function) Refuse(program, library, std::string("lacks the function ") + name + ": it is not the library "
                                                                                          "this program was made for",
                          2);
}

QuentilCalls Load()
{
    std::wstring program = ProgramPath();
    // The + 1 keeps the backslash: C:\Apps\favo.exe gives C:\Apps\Quentil.dll.
    std::wstring library = program.substr(0, program.find_last_of(L'\\') + 1) + L"Quentil.dll";
    // The full path: never a DLL of that name found elsewhere on the search path.
    HMODULE module = LoadLibraryExW(library.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module) {
        // Read first, because GetFileAttributesW may overwrite the thread's last error.
        DWORD error = GetLastError();
        if (GetFileAttributesW(library.c_str()) == INVALID_FILE_ATTRIBUTES)
            Refuse(program, library, "is missing beside " + FileName(program), 0);
        Refuse(program, library, "cannot be loaded (Windows error " + std::to_string(error) + ")", 1, error);
    }
    QuentilCalls calls = {};
    Find(module, "GetFavoCount", calls.getFavoCount, program, library);
    Find(module, "GetFavoData", calls.getFavoData, program, library);
    Find(module, "AddFavoData", calls.addFavoData, program, library);
    Find(module, "RemoveAllFavoData", calls.removeAllFavoData, program, library);
    Find(module, "LockFavoData", calls.lockFavoData, program, library);
    Find(module, "UnLockFavoData", calls.unLockFavoData, program, library);
    calls.sysAllocStringLen = SystemFunction<decltype(calls.sysAllocStringLen)>(L"oleaut32.dll", "SysAllocStringLen");
    calls.sysStringLen = SystemFunction<decltype(calls.sysStringLen)>(L"oleaut32.dll", "SysStringLen");
    calls.variantClear = SystemFunction<decltype(calls.variantClear)>(L"oleaut32.dll", "VariantClear");
    if (!calls.sysAllocStringLen || !calls.sysStringLen || !calls.variantClear)
        throw CoreFailure(FailureKind::failed, "the system's OLE Automation library (oleaut32.dll) cannot be loaded, so "
                                       "the lists cannot be changed; nothing was changed",
                          FailedCall{FailedCall::Step::oleAutomation, {}});
    // The module is not freed, since the table's pointers are used until the process ends.
    return calls;
}
}  // namespace

namespace {
std::atomic<bool> loaded{false};

DWORD WINAPI LoadAhead(void*)
{
    // An exception that left a thread function would end the whole process.
    try {
        Quentil();
    } catch (...) {
        // Left for the caller's own call to report.
    }
    return 0;
}
}  // namespace

const QuentilCalls& Quentil()
{
    // A throw leaves it unmade, so the next call tries again.
    static const QuentilCalls calls = Load();
    // Reached only when Load has succeeded, now or earlier.
    loaded = true;
    return calls;
}

QuentilLoadAhead::QuentilLoadAhead()
{
    // If no thread can be made, thread_ stays null and the first Quentil() call does the loading.
    if (!loaded) thread_ = CreateThread(nullptr, 0, LoadAhead, nullptr, 0, nullptr);
}

QuentilLoadAhead::~QuentilLoadAhead()
{
    if (!thread_) return;
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
}
