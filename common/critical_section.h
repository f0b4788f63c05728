#pragma once

#include <windows.h>

#include <mutex>

#include "common/owners.h"

// A lock that its holder may take again. Hold it with std::lock_guard or std::unique_lock.
class CriticalSection : Pinned {
public:
    CriticalSection() { InitializeCriticalSection(&section_); }
    ~CriticalSection() { DeleteCriticalSection(&section_); }

    void lock() { EnterCriticalSection(&section_); }
    void unlock() { LeaveCriticalSection(&section_); }

private:
    CRITICAL_SECTION section_;
};
