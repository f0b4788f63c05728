#pragma once

#include <optional>

#include "common/owners.h"
#include "uiplugin/shortcuts/shortcut_pool.h"

// The pool's copy of one handler's changes to its shortcut, "Customized Settings". The handler keeps its
// changes itself; the copy follows them whenever the pool is free, and nothing waits for it. A pool has one
// copy, of whichever sheet wrote last, and a sheet deletes only its own, or one whose writer is gone.
class CustomizedMirror : Pinned {
public:
    CustomizedMirror();
    ~CustomizedMirror();

    // Stores the record, or with none deletes this handler's copy. While the pool is held, or a write
    // fails, that waits for the next call.
    void Follow(const ShortcutPool& pool, std::optional<Bytes> record);
    void Retry(const ShortcutPool& pool);
    // Deletes a copy whose writer ended without deleting it.
    void DropStale(const ShortcutPool& pool) const;
    bool IsPending() const { return isPending_; }

private:
    bool Store(const ShortcutPool& pool) const;
    // Also when the copy is another writer's, which stays.
    bool DeleteOwn(const ShortcutPool& pool) const;

    DWORD handler_;
    std::optional<Bytes> wanted_;
    bool isPending_ = false;
};
