#include "uiplugin/shortcuts/pool_change.h"

namespace {

void AppendNumber(Bytes& bytes, DWORD number) {
    AppendBytes(bytes, BytesOf(number));
}

}  // namespace

// Each value as its name's length and characters, whether it was there, and its length and bytes.
Bytes PoolChange::Serialize(const std::vector<Earlier>& done) {
    Bytes stored;
    AppendNumber(stored, static_cast<DWORD>(done.size()));
    for (const Earlier& earlier : done) {
        AppendNumber(stored, static_cast<DWORD>(earlier.name.size()));
        AppendBytes(stored, ViewBytes(earlier.name.data(), earlier.name.size() * sizeof(wchar_t)));
        AppendNumber(stored, earlier.value.has_value());
        const ByteView value = earlier.value ? ByteView(*earlier.value) : ByteView();
        AppendNumber(stored, static_cast<DWORD>(value.size()));
        AppendBytes(stored, value);
    }
    return stored;
}

std::optional<std::vector<PoolChange::Earlier>> PoolChange::Parse(ByteView stored) {
    ByteReader reader(stored);
    const auto count = reader.Read<DWORD>();
    if (!count)
        return std::nullopt;
    std::vector<Earlier> done;
    for (DWORD item = 0; item < *count; ++item) {
        const auto length = reader.Read<DWORD>();
        const auto name = length ? reader.ReadBytes(size_t{*length} * sizeof(wchar_t)) : std::nullopt;
        const auto wasThere = name ? reader.Read<DWORD>() : std::nullopt;
        const auto size = wasThere ? reader.Read<DWORD>() : std::nullopt;
        const auto value = size ? reader.ReadBytes(*size) : std::nullopt;
        if (!value)
            return std::nullopt;
        Earlier& earlier = done.emplace_back();
        earlier.name.resize(*length);
        std::memcpy(earlier.name.data(), name->data(), name->size());
        if (*wasThere)
            earlier.value.emplace(value->begin(), value->end());
    }
    return done;
}

bool PoolChange::Remember(const std::wstring& name) {
    auto stored = pool_.ReadOwnValue(name.c_str());
    if (!stored)
        return false;
    done_.push_back({name, stored->empty() ? std::nullopt : std::optional(std::move(*stored))});
    return pool_.WriteOwnValue(kUndoName, Serialize(done_)) == kSuccess;
}

bool PoolChange::Write(const std::wstring& name, const Bytes& data) {
    return Remember(name) && pool_.WriteOwnValue(name.c_str(), data) == kSuccess;
}

bool PoolChange::Delete(const std::wstring& name) {
    return Remember(name) && pool_.DeleteShortcut(name) == kSuccess;
}

bool PoolChange::Keep() {
    if (!done_.empty() && pool_.DeleteShortcut(kUndoName) != kSuccess)
        return false;
    done_.clear();
    return true;
}

// A value whose write failed may hold either, so it is put back too.
bool PoolChange::PutBack(const ShortcutPool& pool, const std::vector<Earlier>& done) {
    bool isUndone = true;
    for (auto earlier = done.rbegin(); earlier != done.rend(); ++earlier) {
        const EngineStatus status = earlier->value ? pool.WriteOwnValue(earlier->name.c_str(), *earlier->value)
                                                   : pool.DeleteShortcut(earlier->name);
        isUndone = isUndone && status == kSuccess;
    }
    return isUndone;
}

// What could not be put back stays to be put back. Where only that note cannot be deleted, putting back again
// the same values is harmless.
bool PoolChange::Undo() {
    if (done_.empty())
        return true;
    const bool isUndone = PutBack(pool_, done_);
    if (isUndone)
        pool_.DeleteShortcut(kUndoName);
    done_.clear();
    return isUndone;
}

// A damaged note cannot be followed, and would stop every change after it.
bool PoolChange::Recover(const ShortcutPool& pool) {
    const auto stored = pool.ReadOwnValue(kUndoName);
    if (!stored)
        return false;
    if (stored->empty())
        return true;
    const auto done = Parse(*stored);
    return (!done || PutBack(pool, *done)) && pool.DeleteShortcut(kUndoName) == kSuccess;
}
