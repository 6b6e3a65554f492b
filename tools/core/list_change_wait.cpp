#include "list_change_wait.h"

namespace {
// The lists' key and the keys above it, deepest first. Before the first list is written the
// lists' key may not exist: the deepest key that does is watched instead, and the lists' key
// is looked for again after each change there.
constexpr const wchar_t* kWatchedPaths[] = {
    L"Software\\Halvoreth\\FavoritesData",
    L"Software\\Halvoreth",
    L"Software",
};
constexpr DWORD kWatchedChanges = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET;

RegKey OpenDeepestWatchedKey()
{
    for (const wchar_t* path : kWatchedPaths) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_NOTIFY, &key) == ERROR_SUCCESS) return RegKey(key);
    }
    HKEY user = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, nullptr, 0, KEY_NOTIFY, &user) == ERROR_SUCCESS) return RegKey(user);
    return RegKey();
}
}  // namespace

ListChangeWait::ListChangeWait() : changed_(CreateEventW(nullptr, FALSE, FALSE, nullptr))
{
    Arm();
}

ListChangeWait::~ListChangeWait()
{
    watched_ = RegKey();  // closing the key ends the registration before the event goes
    if (changed_) CloseHandle(changed_);
}

void ListChangeWait::Arm()
{
    watched_ = OpenDeepestWatchedKey();
    if (watched_ && changed_) RegNotifyChangeKeyValue(watched_.get(), TRUE, kWatchedChanges, changed_, TRUE);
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
    return Woken::timedOut;
}
