#include "tests/fuzz/watchdog.h"

#include <cstdio>

namespace {

// Far more than any input needs, even emulated on a busy machine.
constexpr DWORD kHangMilliseconds = 90000;
constexpr DWORD kSeverityError = 0xC0000000;

// As the address is in the file, for addr2line.
void PrintPlace(const void* address) {
    MEMORY_BASIC_INFORMATION region = {};
    char path[MAX_PATH] = {};
    VirtualQuery(address, &region, sizeof region);
    if (!region.AllocationBase || !GetModuleFileNameA(static_cast<HMODULE>(region.AllocationBase), path, MAX_PATH)) {
        std::printf("  at %p\n", address);
        return;
    }
    const auto offset = static_cast<const BYTE*>(address) - static_cast<const BYTE*>(region.AllocationBase);
    std::printf("  at %s+0x%lx\n", std::strrchr(path, '\\') + 1, static_cast<unsigned long>(offset));
}

}  // namespace

Watchdog::Watchdog(standin::Path savedInput) : savedInput_(std::move(savedInput)) {
    instance_ = this;
    thread_.reset(CreateThread(nullptr, 0, Run, nullptr, 0, nullptr));
    handler_ = AddVectoredExceptionHandler(TRUE, OnException);
    std::signal(SIGABRT, OnAbort);
}

Watchdog::~Watchdog() {
    std::signal(SIGABRT, SIG_DFL);
    RemoveVectoredExceptionHandler(handler_);
    isOver_ = true;
    SetEvent(progress_.get());
    WaitForSingleObject(thread_.get(), INFINITE);
}

void Watchdog::Watch(Bytes input) {
    const std::lock_guard lock(lock_);
    if (failure_ == 0)
        input_ = std::move(input);
    SetEvent(progress_.get());
}

LONG Watchdog::OnException(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if ((record.ExceptionCode & kSeverityError) == kSeverityError)
        instance_->Fail(record.ExceptionCode, record.ExceptionAddress);
    return EXCEPTION_CONTINUE_SEARCH;
}

void Watchdog::OnAbort(int) {
    instance_->Fail(static_cast<DWORD>(STATUS_ASSERTION_FAILURE), __builtin_return_address(0));
}

void Watchdog::Fail(DWORD code, void* address) {
    if (DWORD none = 0; failure_.compare_exchange_strong(none, code)) {
        stack_[0] = address;
        if (code != EXCEPTION_STACK_OVERFLOW)
            RtlCaptureStackBackTrace(0, static_cast<DWORD>(stack_.size() - 1), &stack_[1], nullptr);
        SetEvent(failed_.get());
    }
    Sleep(INFINITE);
}

void Watchdog::FailAsHang() {
    failure_ = WAIT_TIMEOUT;
    CONTEXT context = {};
    context.ContextFlags = CONTEXT_CONTROL;
    GetThreadContext(watched_.get(), &context);
#ifdef _WIN64
    stack_[0] = reinterpret_cast<void*>(context.Rip);
#else
    stack_[0] = reinterpret_cast<void*>(context.Eip);
#endif
}

DWORD Watchdog::Run(void*) {
    const HANDLE events[] = {instance_->failed_.get(), instance_->progress_.get()};
    while (!instance_->isOver_) {
        const DWORD event = WaitForMultipleObjects(std::size(events), events, FALSE, kHangMilliseconds);
        if (event == WAIT_TIMEOUT)
            instance_->FailAsHang();
        if (event != WAIT_OBJECT_0 + 1)
            instance_->Report();
    }
    return 0;
}

void Watchdog::Report() {
    const std::lock_guard lock(lock_);
    if (failure_ == WAIT_TIMEOUT)
        std::printf("HANG\n");
    else
        std::printf("CRASH 0x%08lX\n", failure_.load());
    for (const void* address : stack_) {
        if (address)
            PrintPlace(address);
    }
    std::fflush(stdout);
    standin::WriteWholeFile(savedInput_, input_);
    std::printf("the input is saved as %s\n", savedInput_.filename().string().c_str());
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
    std::abort();
}
