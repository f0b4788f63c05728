#include "common/registry_watch.h"

#include <iterator>

#include "common/registry.h"

CRegistryWatch::CRegistryWatch(HKEY root, const wchar_t* path, REGSAM view)
    : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)), key_(OpenKey(root, path, KEY_NOTIFY | view)) {}

bool CRegistryWatch::IsUnchanged() const {
    return isWatching_ && WaitForSingleObject(event_.get(), 0) == WAIT_TIMEOUT;
}

bool CRegistryWatch::AreUnchanged(const CRegistryWatch& first, const CRegistryWatch& second) {
    const HANDLE events[] = {first.event_.get(), second.event_.get()};
    return first.isWatching_ && second.isWatching_ &&
           WaitForMultipleObjects(static_cast<DWORD>(std::size(events)), events, FALSE, 0) == WAIT_TIMEOUT;
}

bool CRegistryWatch::Restart() {
    // A notification that has not fired yet is still in force; another would only pile up behind it.
    if (IsUnchanged())
        return true;
    isWatching_ = false;
    if (!event_ || !key_ || !ResetEvent(event_.get()))
        return false;
    // The system also signals when the thread that asked ends, which only costs a reading.
    constexpr DWORD kChanges = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET;
    isWatching_ = RegNotifyChangeKeyValue(key_.get(), TRUE, kChanges, event_.get(), TRUE) == ERROR_SUCCESS;
    return isWatching_;
}
