#pragma once

#include <atomic>
#include <csignal>

#include "common/critical_section.h"
#include "common/owners.h"
#include "standin/system/files.h"

// Ends the process at a crash, a trap, a failed assertion or a hang on any thread, having said where it
// happened and saved the input. It sees an exception before any handler does, as Wine swallows those of
// window procedures.
class Watchdog : Pinned {
public:
    explicit Watchdog(standin::Path savedInput);
    ~Watchdog();

    // The time limit starts anew.
    void Watch(Bytes input);

private:
    static LONG WINAPI OnException(EXCEPTION_POINTERS* exception);
    static void OnAbort(int);
    static DWORD WINAPI Run(void*);

    // The report is left to the watching thread, whose stack is sound.
    void Fail(DWORD code, void* address);
    void FailAsHang();
    [[noreturn]] void Report();

    static inline Watchdog* instance_ = nullptr;

    const standin::Path savedInput_;
    CriticalSection lock_;
    Bytes input_;
    std::atomic<DWORD> failure_ = 0;
    std::array<void*, 24> stack_ = {};
    std::atomic<bool> isOver_ = false;
    UniqueHandle watched_{OpenThread(THREAD_ALL_ACCESS, FALSE, GetCurrentThreadId())};
    UniqueHandle progress_{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    UniqueHandle failed_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    UniqueHandle thread_;
    void* handler_;
};
