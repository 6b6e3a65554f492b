// Child process for the cross-process lock tests. It loads Quentil.dll itself, so that it
// can also unload and reload it.
//   lock_holder try              exit code: LockFavoData's result (released again at once)
//   lock_holder hold NAME        take the lock, set event NAME.ready, wait for NAME.go,
//                                release; exit code: the take's result
//   lock_holder reload           take, unload, reload; exit code: the second take's result,
//                                or 99 when the first take failed
#include <windows.h>

#include <string>

namespace {
using LockFn = LONG(WINAPI*)();

struct Library {
    HMODULE module = LoadLibraryA("Quentil.dll");
    LockFn lock = module ? reinterpret_cast<LockFn>(GetProcAddress(module, "LockFavoData")) : nullptr;
    LockFn unlock = module ? reinterpret_cast<LockFn>(GetProcAddress(module, "UnLockFavoData")) : nullptr;
};
}  // namespace

int main(int argc, char** argv)
{
    std::string mode = argc > 1 ? argv[1] : "";
    Library library;
    if (!library.lock || !library.unlock) return 98;

    if (mode == "try") {
        LONG taken = library.lock();
        if (taken) library.unlock();
        return taken;
    }
    if (mode == "hold" && argc > 2) {
        std::string name = argv[2];
        HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, (name + ".ready").c_str());
        HANDLE go = CreateEventA(nullptr, TRUE, FALSE, (name + ".go").c_str());
        LONG taken = library.lock();
        SetEvent(ready);
        WaitForSingleObject(go, 60000);
        if (taken) library.unlock();
        return taken;
    }
    if (mode == "reload") {
        if (library.lock() != 1) return 99;
        FreeLibrary(library.module);
        Library again;
        if (!again.lock) return 98;
        return again.lock();
    }
    return 97;
}
