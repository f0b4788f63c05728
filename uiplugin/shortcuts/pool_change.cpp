#include "uiplugin/shortcuts/pool_change.h"

bool PoolChange::Remember(const std::wstring& name) {
    auto stored = pool_.ReadOwnValue(name.c_str());
    if (!stored)
        return false;
    done_.push_back({name, stored->empty() ? std::nullopt : std::optional(std::move(*stored))});
    return true;
}

bool PoolChange::Write(const std::wstring& name, const Bytes& data) {
    return Remember(name) && pool_.WriteOwnValue(name.c_str(), data) == kSuccess;
}

bool PoolChange::Delete(const std::wstring& name) {
    return Remember(name) && pool_.DeleteShortcut(name) == kSuccess;
}

// A value whose write failed may hold either, so it is put back too.
bool PoolChange::Undo() {
    bool isUndone = true;
    for (auto earlier = done_.rbegin(); earlier != done_.rend(); ++earlier) {
        const EngineStatus status = earlier->value ? pool_.WriteOwnValue(earlier->name.c_str(), *earlier->value)
                                                   : pool_.DeleteShortcut(earlier->name);
        isUndone = isUndone && status == kSuccess;
    }
    done_.clear();
    return isUndone;
}
