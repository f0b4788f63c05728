#include "printproc/processor_handle.h"

#include <map>

#include "common/exceptions.h"

namespace {

CriticalSection liveHandlesLock;
std::map<HANDLE, std::shared_ptr<PrintProcessorHandle>> liveHandles;

}  // namespace

PrintProcessorHandle::PrintProcessorHandle() : pauseEvent_(CreateEventW(nullptr, TRUE, TRUE, nullptr)) {
    if (!pauseEvent_)
        throw COrvoException(GetLastError());
}

void PrintProcessorHandle::Pause() {
    const std::lock_guard lock(control_);
    // Nobody would resume a job that is cancelled.
    if (IsCancelled())
        return;
    ResetEvent(pauseEvent_.get());
    status_ |= kPaused;
}

void PrintProcessorHandle::Resume() {
    const std::lock_guard lock(control_);
    status_ &= ~kPaused;
    SetEvent(pauseEvent_.get());
}

void PrintProcessorHandle::Cancel() {
    const std::lock_guard lock(control_);
    status_ |= kCancelled;
    if (playbackDc_)
        CancelDC(playbackDc_);
    Resume();
}

bool PrintProcessorHandle::WaitWhilePaused() const {
    if (status_ & kPaused)
        WaitForSingleObject(pauseEvent_.get(), INFINITE);
    return !IsCancelled();
}

void PrintProcessorHandle::SetPlaybackDc(HDC dc) {
    const std::lock_guard lock(control_);
    playbackDc_ = dc;
}

HANDLE RegisterProcessorHandle(std::shared_ptr<PrintProcessorHandle> handle) {
    const std::lock_guard lock(liveHandlesLock);
    const HANDLE key = handle.get();
    liveHandles.emplace(key, std::move(handle));
    return key;
}

std::shared_ptr<PrintProcessorHandle> ValidateProcessorHandle(HANDLE handle) {
    const std::lock_guard lock(liveHandlesLock);
    if (const auto found = liveHandles.find(handle); found != liveHandles.end())
        return found->second;
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

void UnregisterProcessorHandle(HANDLE handle) {
    const std::lock_guard lock(liveHandlesLock);
    liveHandles.erase(handle);
}
