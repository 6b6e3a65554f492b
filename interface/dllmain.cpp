// The module entry. Nothing to set up or tear down: the lock outlives an unload, and all
// state starts zeroed.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
