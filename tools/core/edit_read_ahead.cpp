#include "edit_read_ahead.h"

#include "quentil_library.h"

namespace {
// The key above both lists' keys: a list key made or deleted is a change below it, and so is
// a change of the other list, after which this list is read again though it did not change.
constexpr wchar_t kListsKeyPath[] = L"Software\\Halvoreth\\FavoritesData";
}  // namespace

EditReadAhead::EditReadAhead(const ListRef& list)
{
    QuentilLoadAhead loading;
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kListsKeyPath, 0, KEY_NOTIFY, &opened) != ERROR_SUCCESS) return;
    watched_ = RegKey(opened);
    changed_.emplace(watched_.get(), REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET);
    if (changed_->Woken()) return;  // not watched: nothing read here stands
    try {
        key_ = ReadStoredKey(list.keyPath);
        read_ = true;
    } catch (...) {
        // The edit reads it again under the lock, and reports a failure there.
    }
}

bool EditReadAhead::StillAsRead() const
{
    return read_ && !changed_->Woken();
}
