#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "common/owners.h"

// A lock that every process of the machine shares by its name, whatever account or session it runs in.
// It waits a bounded time; a holder that ended without releasing it leaves it free.
class MachineLock : Pinned {
public:
    // `key` may hold any character: the lock's name is made from it, not of it. Keys that differ in
    // letter case only name one lock.
    MachineLock(std::wstring_view key, DWORD timeoutMs);
    ~MachineLock();

    // False when the wait ran out, or the lock could not be had at all.
    bool IsHeld() const { return isHeld_; }
    // False when the lock cannot be had at all: its name is another object's, or its access refuses this
    // account. Waiting longer would not help.
    bool IsAvailable() const { return static_cast<bool>(mutex_); }

    static std::wstring NameFor(std::wstring_view key);

private:
    UniqueHandle mutex_;
    bool isHeld_ = false;
};
