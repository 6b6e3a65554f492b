/*
 * Puts Front in place of a window's procedure when its first watcher is added, and walks each
 * message through that window's chain. Front starts the walk with `next` at 0; PassMessageOn moves
 * it on by one per watcher and, past the last, calls the procedure that was replaced. A watcher
 * that does not pass a message on ends the walk there.
 */
#include "message_watch.h"

#include <map>
#include <vector>

namespace {
struct Watcher {
    SUBCLASSPROC proc;
    UINT_PTR id;
    DWORD_PTR data;
};

struct Chain {
    WNDPROC original = nullptr;
    std::vector<Watcher> watchers;  // the last added first
    size_t next = 0;                // the one that gets the message being passed on
};

std::map<HWND, Chain> chains;

LRESULT CALLBACK Front(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto found = chains.find(window);
    if (found == chains.end()) return DefWindowProcW(window, message, wParam, lParam);
    // A message sent while another is handled starts at the first watcher again, and the
    // other goes on where it was after it.
    size_t passing = found->second.next;
    found->second.next = 0;
    LRESULT result = PassMessageOn(window, message, wParam, lParam);
    // Looked up again, since handling the message may have destroyed the window and erased its
    // chain.
    found = chains.find(window);
    if (found == chains.end()) return result;
    found->second.next = passing;
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(found->second.original));
        chains.erase(found);
    }
    return result;
}
}  // namespace

bool WatchMessages(HWND window, SUBCLASSPROC watcher, UINT_PTR id, DWORD_PTR data)
{
    if (!window || !watcher) return false;
    auto found = chains.find(window);
    if (found == chains.end()) {
        auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
        if (!original) return false;
        found = chains.emplace(window, Chain{original, {}, 0}).first;
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Front));
    }
    std::vector<Watcher>& watchers = found->second.watchers;
    // Inserting at the front shifts the others up by one: during a message, a `next` of 1 would
    // then name the watcher already running.
    watchers.insert(watchers.begin(), Watcher{watcher, id, data});
    return true;
}

LRESULT PassMessageOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto found = chains.find(window);
    if (found == chains.end()) return DefWindowProcW(window, message, wParam, lParam);
    Chain& chain = found->second;
    if (chain.next >= chain.watchers.size()) return CallWindowProcW(chain.original, window, message, wParam, lParam);
    // Copied and counted before the call, as the chain may be erased during it. With two watchers
    // `next` goes 0, 1, 2.
    Watcher watcher = chain.watchers[chain.next++];
    return watcher.proc(window, message, wParam, lParam, watcher.id, watcher.data);
}
