#pragma once

// Readings of the registry that are kept for as long as nothing below a watched key changes. The system
// signals a change to an event, so a kept reading costs one look at that event instead of the reading.

#include <windows.h>

#include <optional>

#include "common/owners.h"

class CRegistryWatch : Pinned {
public:
    // The whole tree below the key is watched. Without the key nothing counts as unchanged.
    CRegistryWatch(HKEY root, const wchar_t* path, REGSAM view = 0);

    // Whether nothing below the key has changed since Restart last answered true.
    bool IsUnchanged() const;
    // Watches from now on. False when the key cannot be watched.
    bool Restart();

private:
    UniqueHandle event_;
    UniqueKey key_;
    bool isWatching_ = false;
};

// Answers what its reading answered the last time, for as long as the watch says that nothing has changed.
template <typename Value>
class CWatchedReading : Pinned {
public:
    CWatchedReading(HKEY root, const wchar_t* path, REGSAM view = 0) : watch_(root, path, view) {}

    template <typename Read>
    Value Get(Read&& read) {
        if (kept_ && watch_.IsUnchanged())
            return *kept_;
        kept_.reset();
        // Watched before it is read, so that a change while it is read is not missed.
        const bool isWatched = watch_.Restart();
        Value value = read();
        if (isWatched)
            kept_ = value;
        return value;
    }

    void Forget() { kept_.reset(); }

private:
    CRegistryWatch watch_;
    std::optional<Value> kept_;
};
