#pragma once

#include <windows.h>

#include <functional>

#include "common/guarded.h"
#include "common/owners.h"

// A thread that is waited for before its owner goes. The owner must have told it to end by then.
class WorkerThread : Pinned {
public:
    ~WorkerThread() { Join(); }

    bool Start(std::function<void()> work) {
        work_ = std::move(work);
        DWORD id = 0;
        thread_.reset(CreateThread(nullptr, 0, Run, this, 0, &id));
        return IsStarted();
    }

    bool IsStarted() const { return static_cast<bool>(thread_); }
    void SetPriority(int priority) const { SetThreadPriority(thread_.get(), priority); }
    bool HasEndedWithin(DWORD milliseconds) const {
        return !thread_ || WaitForSingleObject(thread_.get(), milliseconds) != WAIT_TIMEOUT;
    }

    void Join() {
        HasEndedWithin(INFINITE);
        thread_.reset();
    }

private:
    static DWORD WINAPI Run(void* self) { return Guarded(static_cast<WorkerThread*>(self)->work_); }

    std::function<void()> work_;
    UniqueHandle thread_;
};
