#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/owners.h"
#include "uiplugin/shortcuts/shortcut_pool.h"

// Writes of a pool that stand or fall together: unless it is kept, the change puts back every value that it
// wrote or deleted, the last first. A value is not touched when what it held cannot be read first.
class PoolChange : Pinned {
public:
    explicit PoolChange(const ShortcutPool& pool) : pool_(pool) {}
    ~PoolChange() { Undo(); }

    bool Write(const std::wstring& name, const Bytes& data);
    bool Delete(const std::wstring& name);
    void Keep() { done_.clear(); }
    // False when something could not be put back.
    bool Undo();

private:
    struct Earlier {
        std::wstring name;
        // Nothing for a value that was missing.
        std::optional<Bytes> value;
    };
    bool Remember(const std::wstring& name);

    const ShortcutPool& pool_;
    std::vector<Earlier> done_;
};
