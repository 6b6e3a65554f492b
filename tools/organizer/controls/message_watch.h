// A window's messages seen by this program's code before the window's own procedure, as
// comctl32's SetWindowSubclass does, without its cost: comctl32 keeps the chain of a window's
// handlers in a window property, and looks it up for each message and again for each handler
// passing it on. Under Wine a property is kept by wineserver, so that every message the
// window gets, its own included (each LVM_ sent to a ListView, each notification of its
// header, each paint), pays a round trip to the server per handler: about 20 µs on a quiet
// machine, far more on a busy one. Here the chain is kept with the window itself, at its
// GWLP_USERDATA, which a window of this process reads without asking the server: the window
// must be one that leaves GWLP_USERDATA to its user, as the common controls do.
// For the windows of the thread that made them, which is the window's thread.
#pragma once
#include <windows.h>
#include <commctrl.h>

// `watcher` sees the window's messages before the handlers added before it; it passes one on
// with PassMessageOn, or answers it itself. Added before, not while, the window handles a
// message. All of a window's watchers go with the window (after its WM_NCDESTROY).
bool WatchMessages(HWND window, SUBCLASSPROC watcher, UINT_PTR id, DWORD_PTR data);

// A message passed on from a watcher to the next one, and at last to the window's own procedure.
LRESULT PassMessageOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
