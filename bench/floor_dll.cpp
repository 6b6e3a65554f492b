// The loader's floor: a DLL that does nothing, loaded and unloaded beside Quentil.dll.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
