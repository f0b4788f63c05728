#include "common/machine_lock.h"

#include <sddl.h>
#include <strsafe.h>

#include <cstdint>

namespace {

// Any account may wait for the lock and release it, and no more; the system and administrators may do all.
constexpr wchar_t kLockAccess[] = L"D:(A;;GA;;;SY)(A;;GA;;;BA)(A;;0x00100001;;;AU)";
constexpr DWORD kWaitAccess = SYNCHRONIZE | MUTEX_MODIFY_STATE;

HANDLE CreateShared(const wchar_t* name) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kLockAccess, SDDL_REVISION_1, &descriptor, nullptr))
        return nullptr;
    const LocalPtr<void> owned(descriptor);
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    return CreateMutexW(&attributes, FALSE, name);
}

// Another process may make the lock between the two calls, and its access lets this one only open it.
HANDLE OpenOrCreate(const wchar_t* name) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (HANDLE opened = OpenMutexW(kWaitAccess, FALSE, name))
            return opened;
        if (HANDLE created = CreateShared(name))
            return created;
        if (GetLastError() != ERROR_ACCESS_DENIED)
            return nullptr;
    }
    return nullptr;
}

}  // namespace

std::wstring MachineLock::NameFor(std::wstring_view key) {
    std::wstring folded(key);
    CharUpperBuffW(folded.data(), static_cast<DWORD>(folded.size()));
    // FNV-1a over the code units. Two keys whose hashes meet share a lock, and only wait for each other.
    std::uint64_t hash = 14695981039346656037ull;
    for (const wchar_t unit : folded) {
        hash ^= static_cast<std::uint16_t>(unit);
        hash *= 1099511628211ull;
    }
    wchar_t name[64];
    StringCchPrintfW(name, std::size(name), L"Global\\OrvoLock.%08lX%08lX", static_cast<unsigned long>(hash >> 32),
                     static_cast<unsigned long>(hash & 0xFFFFFFFFu));
    return name;
}

MachineLock::MachineLock(std::wstring_view key, DWORD timeoutMs) : mutex_(OpenOrCreate(NameFor(key).c_str())) {
    if (!mutex_)
        return;
    const DWORD waited = WaitForSingleObject(mutex_.get(), timeoutMs);
    isHeld_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

MachineLock::~MachineLock() {
    if (isHeld_)
        ReleaseMutex(mutex_.get());
}
