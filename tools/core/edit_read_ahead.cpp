#include "edit_read_ahead.h"

#include "quentil_library.h"

EditReadAhead::EditReadAhead(const ListRef& list)
{
    QuentilLoadAhead loading;
    // The key above both lists' keys: a list key made or deleted is a change below it, and so
    // is a change of the other list, after which this list is read again though it did not change.
    std::wstring lists = list.keyPath.substr(0, list.keyPath.find_last_of(L'\\'));
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, lists.c_str(), 0, KEY_NOTIFY, &opened) != ERROR_SUCCESS) return;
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
