/* Opens a shortcut as the Start menu would: reads its target, arguments and working folder
 * through the shell's IShellLink, starts the target there, waits until the process shows a
 * visible top-level window with a title, then closes that window (WM_CLOSE to the process's
 * own window, found by its process id) and waits for the process to end.
 * Prints "target: PATH", "window: TITLE" and "exit code: N"; exits with 0 when the window
 * appeared and the program ended by itself with 0 after the close, else with 1.
 * usage: open_shortcut.exe LINK.lnk */
#define COBJMACROS
#include <windows.h>
#include <shlobj.h>
#include <stdio.h>

/* Generous for a loaded 2-core machine: a first start of a GUI program under Wine. */
#define WAIT_MS 120000

typedef struct {
    DWORD pid;
    HWND window;
} WindowSearch;

static BOOL CALLBACK FindProcessWindow(HWND window, LPARAM param)
{
    WindowSearch *search = (WindowSearch *)param;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == search->pid && IsWindowVisible(window) && !GetWindow(window, GW_OWNER) &&
        GetWindowTextLengthW(window) > 0) {
        search->window = window;
        return FALSE;
    }
    return TRUE;
}

int wmain(int argc, wchar_t **argv)
{
    IShellLinkW *link = NULL;
    IPersistFile *file = NULL;
    wchar_t target[MAX_PATH] = L"", folder[MAX_PATH] = L"", arguments[1024] = L"", line[MAX_PATH + 1100];
    WIN32_FIND_DATAW found;
    STARTUPINFOW startup = {sizeof startup};
    PROCESS_INFORMATION process;
    WindowSearch search = {0, NULL};
    wchar_t title[256] = L"";
    DWORD start, code = 1;

    if (argc != 2) {
        fprintf(stderr, "usage: open_shortcut.exe LINK.lnk\n");
        return 2;
    }
    if (FAILED(CoInitialize(NULL)) ||
        FAILED(CoCreateInstance(&CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, &IID_IShellLinkW, (void **)&link)) ||
        FAILED(IShellLinkW_QueryInterface(link, &IID_IPersistFile, (void **)&file)) ||
        FAILED(IPersistFile_Load(file, argv[1], STGM_READ)) ||
        FAILED(IShellLinkW_GetPath(link, target, MAX_PATH, &found, 0)) || !target[0]) {
        fwprintf(stderr, L"open_shortcut: cannot read the shortcut %ls\n", argv[1]);
        return 1;
    }
    IShellLinkW_GetWorkingDirectory(link, folder, MAX_PATH);
    IShellLinkW_GetArguments(link, arguments, 1024);
    wprintf(L"target: %ls\nworking folder: %ls\n", target, folder);
    fflush(stdout);

    swprintf(line, sizeof line / sizeof line[0], L"\"%ls\" %ls", target, arguments);
    if (!CreateProcessW(target, line, NULL, NULL, FALSE, 0, NULL, folder[0] ? folder : NULL, &startup, &process)) {
        fwprintf(stderr, L"open_shortcut: cannot start %ls (error %lu)\n", target, GetLastError());
        return 1;
    }
    search.pid = process.dwProcessId;
    start = GetTickCount();
    while (!search.window && GetTickCount() - start < WAIT_MS &&
           WaitForSingleObject(process.hProcess, 100) == WAIT_TIMEOUT)
        EnumWindows(FindProcessWindow, (LPARAM)&search);
    if (!search.window) {
        fprintf(stderr, "open_shortcut: the program showed no window within %d s (or ended)\n", WAIT_MS / 1000);
        TerminateProcess(process.hProcess, 1);
        return 1;
    }
    GetWindowTextW(search.window, title, 256);
    wprintf(L"window: %ls\n", title);
    fflush(stdout);
    PostMessageW(search.window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, WAIT_MS) != WAIT_OBJECT_0) {
        fprintf(stderr, "open_shortcut: the program did not end within %d s of the close\n", WAIT_MS / 1000);
        TerminateProcess(process.hProcess, 1);
        return 1;
    }
    GetExitCodeProcess(process.hProcess, &code);
    printf("exit code: %lu\n", code);
    return code == 0 ? 0 : 1;
}
