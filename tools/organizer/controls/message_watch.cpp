#include "controls/message_watch.h"

#include <vector>

namespace {
struct Watcher {
    SUBCLASSPROC proc;
    UINT_PTR id;
    DWORD_PTR data;
};

// A window's watchers, made with its first watcher and gone after its WM_NCDESTROY.
struct Chain {
    WNDPROC original = nullptr;
    std::vector<Watcher> watchers;  // the last added first
    size_t next = 0;                // the one that gets the message being passed on
};

Chain* ChainOf(HWND window)
{
    return reinterpret_cast<Chain*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK Front(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Chain* chain = ChainOf(window);
    if (!chain) return DefWindowProcW(window, message, wParam, lParam);
    // A message sent while another is handled starts at the first watcher again, and the
    // other goes on where it was after it.
    size_t passing = chain->next;
    chain->next = 0;
    LRESULT result = PassMessageOn(window, message, wParam, lParam);
    // A window destroyed meanwhile took its chain along, in the WM_NCDESTROY handled inside.
    if (ChainOf(window) != chain) return result;
    chain->next = passing;
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chain->original));
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete chain;
    }
    return result;
}
}  // namespace

bool WatchMessages(HWND window, SUBCLASSPROC watcher, UINT_PTR id, DWORD_PTR data)
{
    if (!window || !watcher) return false;
    Chain* chain = ChainOf(window);
    if (!chain) {
        auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
        if (!original) return false;
        chain = new Chain{original, {}, 0};
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(chain));
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Front));
    }
    chain->watchers.insert(chain->watchers.begin(), Watcher{watcher, id, data});
    return true;
}

LRESULT PassMessageOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Chain* chain = ChainOf(window);
    if (!chain) return DefWindowProcW(window, message, wParam, lParam);
    if (chain->next >= chain->watchers.size()) return CallWindowProcW(chain->original, window, message, wParam, lParam);
    Watcher watcher = chain->watchers[chain->next++];
    return watcher.proc(window, message, wParam, lParam, watcher.id, watcher.data);
}
