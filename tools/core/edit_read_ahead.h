// An edit's read of its list, made before the write lock is asked for while Quentil.dll loads
// on a thread of its own: under Wine the library's load, with the OLE Automation and window
// DLLs it brings, is the largest part of a short edit, and the read (about 900 registry calls
// for 99 entries) then overlaps it instead of following it. The lists' key is watched, with
// everything below it, from before the read began; once the lock is held, the read stands only
// when nothing at all changed there since, and the edit reads the list again otherwise. Either
// way the edit starts from the list as it is while it holds the lock.
#pragma once
#include <optional>

#include "list_ref.h"
#include "list_registry.h"
#include "platform/reg_key.h"
#include "registry_change_wait.h"

class EditReadAhead {
public:
    // Starts the library's load when it is not loaded yet, reads the list meanwhile, and
    // returns once both are over. A read that fails is left to the edit to make again.
    explicit EditReadAhead(const ListRef& list);
    EditReadAhead(const EditReadAhead&) = delete;
    EditReadAhead& operator=(const EditReadAhead&) = delete;

    // Under the lock: true when the read stands (nothing changed below the lists' key since it
    // began), and then TakeKey() gives the list key as it is (nullopt: there is none).
    bool StillAsRead() const;
    std::optional<StoredKey> TakeKey() { return std::move(key_); }

private:
    RegKey watched_;  // the key above the list keys
    std::optional<RegistryChangeWait> changed_;
    std::optional<StoredKey> key_;
    bool read_ = false;
};
