#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/owners.h"
#include "uiplugin/shortcuts/shortcut_pool.h"

// What a change of a pool came to. One that is declined found the pool otherwise than the sheet shows it, and
// has written nothing.
enum class IndexChange { Done, Failed, Declined };

inline IndexChange Outcome(bool isDone) {
    return isDone ? IndexChange::Done : IndexChange::Failed;
}

// Writes of a pool that stand or fall together: unless it is kept, the change puts back every value that it
// wrote or deleted, the last first. A value is not touched when what it held cannot be read first.
//
// What is to be put back is stored in the pool before each value is touched, and goes once the change is kept
// or undone. So a change that never ended, its process killed or its undo failing, is undone by whoever holds
// the pool's lock next: every change begins with Recover.
class PoolChange : Pinned {
public:
    explicit PoolChange(const ShortcutPool& pool) : pool_(pool) {}
    ~PoolChange() { Undo(); }

    bool Write(const std::wstring& name, const Bytes& data);
    bool Delete(const std::wstring& name);
    // False when that could not be stored, and then the change is still to be undone.
    bool Keep();
    // False when something could not be put back: that is left to Recover.
    bool Undo();

    // Puts back what a change left unfinished. Only for the holder of the pool's lock. False when the pool
    // may still be partly changed.
    static bool Recover(const ShortcutPool& pool);

private:
    // Nothing for a value that was missing.
    struct Earlier {
        std::wstring name;
        std::optional<Bytes> value;
    };
    bool Remember(const std::wstring& name);
    static bool PutBack(const ShortcutPool& pool, const std::vector<Earlier>& done);
    static Bytes Serialize(const std::vector<Earlier>& done);
    // Nothing when the stored form is damaged.
    static std::optional<std::vector<Earlier>> Parse(ByteView stored);

    const ShortcutPool& pool_;
    std::vector<Earlier> done_;
};
