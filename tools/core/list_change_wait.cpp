#include "list_change_wait.h"

#include <iterator>

#include "change_count.h"

namespace {
// The lists' key and the keys above it, deepest first. The key above the deepest one that is
// there is watched, with all below it: so the lists' key being made, or deleted (after its
// subkeys, which a change wakes the wait for first), is seen as well as every change inside
// it. Which key that is, is found again after each change.
constexpr const wchar_t* kKeyPaths[] = {
    L"Software\\Halvoreth\\FavoritesData",
    L"Software\\Halvoreth",
    L"Software",
    L"",  // HKEY_CURRENT_USER itself
};
constexpr DWORD kWatchedChanges = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET;

bool KeyExists(const wchar_t* path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// False once the key has been deleted: a handle keeps a deleted key, which nothing reaches
// again, the same path's key made anew being another.
bool KeyIsLive(HKEY key)
{
    return RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr) == ERROR_SUCCESS;
}

// The place in kKeyPaths of the deepest key that is there, from 0 (the lists' key) up, but
// below HKEY_CURRENT_USER.
size_t DeepestKey()
{
    size_t deepest = 0;
    while (deepest + 2 < std::size(kKeyPaths) && !KeyExists(kKeyPaths[deepest])) ++deepest;
    return deepest;
}
}  // namespace

ListChangeWait::ListChangeWait() : changed_(CreateEventW(nullptr, FALSE, FALSE, nullptr))
{
    Arm();
}

ListChangeWait::~ListChangeWait()
{
    if (watched_) RegCloseKey(watched_);  // ends the registration before the event goes
    if (changed_) CloseHandle(changed_);
}

void ListChangeWait::Arm()
{
    if (!changed_) return;
    // Opened again each time by its path: the key watched may have been deleted and made again
    // since, a new key that the old handle would never see. The deepest key is looked for
    // again once the wait is asked for: one deleted in between would go unseen (the key above
    // it, watched, may go next without a word), so the wait is set up again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (watched_) {
            RegCloseKey(watched_);
            // Closing a key that is waited on signals the event: that is no change.
            ResetEvent(changed_);
            watched_ = nullptr;
        }
        size_t deepest = DeepestKey();
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kKeyPaths[deepest + 1], 0, KEY_NOTIFY | KEY_QUERY_VALUE, &watched_) !=
            ERROR_SUCCESS) {
            watched_ = nullptr;
            continue;
        }
        PauseForTest("list-wait-arming");
        if (RegNotifyChangeKeyValue(watched_, TRUE, kWatchedChanges, changed_, TRUE) != ERROR_SUCCESS) continue;
        PauseForTest("list-wait-arming");
        // The same deepest key is not enough: the key below the watched one may have gone
        // before the wait was registered, and the watched key after it, unseen, with both made
        // anew since at the same paths. Still there once the deepest key was found again, the
        // watched key held it then, and whatever goes next passes through it.
        if (DeepestKey() == deepest && KeyIsLive(watched_)) return;
    }
    // Not armed: Wait reports a change at once, and the caller reads the lists and comes back.
    SetEvent(changed_);
}

ListChangeWait::Woken ListChangeWait::Wait(HANDLE stop, DWORD timeoutMs)
{
    HANDLE handles[2] = {changed_, stop};
    DWORD count = stop ? 2 : 1;
    DWORD woken = WaitForMultipleObjects(count, handles, FALSE, timeoutMs);
    if (woken == WAIT_OBJECT_0) {
        Arm();
        return Woken::changed;
    }
    if (woken == WAIT_OBJECT_0 + 1) return Woken::stopped;
    if (woken == WAIT_TIMEOUT) return Woken::timedOut;
    return Woken::failed;
}
