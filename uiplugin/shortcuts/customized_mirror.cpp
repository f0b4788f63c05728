#include "uiplugin/shortcuts/customized_mirror.h"

#include <algorithm>
#include <set>

namespace {

// A process, told apart from a later one of the same number by its start, and a handler within it.
struct CustomizedWriter {
    DWORD process;
    FILETIME started;
    DWORD handler;
};
static_assert(sizeof(CustomizedWriter) == 16);

// The handlers of this process that are alive.
class LiveHandlers : Pinned {
public:
    LiveHandlers() { InitializeCriticalSection(&lock_); }

    DWORD Add() {
        EnterCriticalSection(&lock_);
        const DWORD handler = ++last_;
        live_.insert(handler);
        LeaveCriticalSection(&lock_);
        return handler;
    }
    void Remove(DWORD handler) {
        EnterCriticalSection(&lock_);
        live_.erase(handler);
        LeaveCriticalSection(&lock_);
    }
    bool IsLive(DWORD handler) {
        EnterCriticalSection(&lock_);
        const bool isLive = live_.contains(handler);
        LeaveCriticalSection(&lock_);
        return isLive;
    }

private:
    CRITICAL_SECTION lock_;
    DWORD last_ = 0;
    std::set<DWORD> live_;
};

// Never destroyed: a handler may outlive the statics of the module.
LiveHandlers& Live() {
    static LiveHandlers* const live = new LiveHandlers;
    return *live;
}

FILETIME StartOf(HANDLE process) {
    FILETIME times[4] = {};
    GetProcessTimes(process, &times[0], &times[1], &times[2], &times[3]);
    return times[0];
}

bool operator==(const FILETIME& one, const FILETIME& other) {
    return one.dwLowDateTime == other.dwLowDateTime && one.dwHighDateTime == other.dwHighDateTime;
}

bool operator==(const CustomizedWriter& one, const CustomizedWriter& other) {
    return one.process == other.process && one.started == other.started && one.handler == other.handler;
}

CustomizedWriter This(DWORD handler) {
    return {GetCurrentProcessId(), StartOf(GetCurrentProcess()), handler};
}

// A process that this account may not look into is taken to be alive.
bool HasEnded(const CustomizedWriter& writer) {
    if (writer.process == GetCurrentProcessId())
        return !(writer.started == StartOf(GetCurrentProcess())) || !Live().IsLive(writer.handler);
    const UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, writer.process));
    if (!process)
        return GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD exitCode = 0;
    return (GetExitCodeProcess(process.get(), &exitCode) && exitCode != STILL_ACTIVE) ||
           !(StartOf(process.get()) == writer.started);
}

// Nothing when the pool cannot be read; a copy without a writer is nobody's.
std::optional<std::optional<CustomizedWriter>> ReadWriter(const ShortcutPool& pool) {
    const auto stored = pool.ReadOwnValue(kCustomizedWriterName);
    if (!stored)
        return std::nullopt;
    ByteReader reader(*stored);
    return std::optional(reader.Read<CustomizedWriter>());
}

bool DeleteCopy(const ShortcutPool& pool) {
    return pool.DeleteShortcut(kCustomizedName) == kSuccess && pool.DeleteShortcut(kCustomizedWriterName) == kSuccess;
}

}  // namespace

CustomizedMirror::CustomizedMirror() : handler_(Live().Add()) {}

CustomizedMirror::~CustomizedMirror() {
    Live().Remove(handler_);
}

void CustomizedMirror::Follow(const ShortcutPool& pool, std::optional<Bytes> record) {
    wanted_ = std::move(record);
    isPending_ = true;
    Retry(pool);
}

void CustomizedMirror::Retry(const ShortcutPool& pool) {
    if (!isPending_)
        return;
    const MachineLock lock = pool.TryLock();
    if (lock.IsHeld())
        isPending_ = !(wanted_ ? Store(pool) : DeleteOwn(pool));
}

// The writer first: a copy is never left to the writer of the one that it replaced.
bool CustomizedMirror::Store(const ShortcutPool& pool) const {
    const CustomizedWriter writer = This(handler_);
    const ByteView written = BytesOf(writer);
    return pool.WriteOwnValue(kCustomizedWriterName, Bytes(written.begin(), written.end())) == kSuccess &&
           pool.WriteOwnValue(kCustomizedName, *wanted_) == kSuccess;
}

bool CustomizedMirror::DeleteOwn(const ShortcutPool& pool) const {
    const auto writer = ReadWriter(pool);
    if (!writer)
        return false;
    if (*writer && !(**writer == This(handler_)) && !HasEnded(**writer))
        return true;
    return DeleteCopy(pool);
}

void CustomizedMirror::DropStale(const ShortcutPool& pool) const {
    const MachineLock lock = pool.TryLock();
    const auto writer = lock.IsHeld() ? ReadWriter(pool) : std::nullopt;
    if (writer && (!*writer || HasEnded(**writer)) && pool.ReadOwnValue(kCustomizedName).value_or(Bytes()).size() > 0)
        DeleteCopy(pool);
}
