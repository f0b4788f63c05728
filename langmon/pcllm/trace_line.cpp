#include "langmon/pcllm/trace_line.h"

#include <windows.h>

#include <strsafe.h>

#include <atomic>

#include "common/module.h"
#include "common/owners.h"
#include "platform/kernel_debugger.h"

namespace {

// The spooler writes to the port many thousand times a job, and a line sent to the debugger's output
// costs about as much as a small write even when nothing receives it. So a line is sent only when a
// debugger is attached, a kernel debugger is on, or a viewer keeps the system's buffer of debug output.
// Looking for the last two costs about as much as a line again, so that answer is kept for a while.
class DebugListeners {
public:
    bool AreThere() {
        if (IsDebuggerPresent())
            return true;
        const DWORD now = GetTickCount();
        if (!hasLooked_ || now - lookedAt_ >= kLookAgainAfter) {
            areThere_ = HasKernelDebugger() || HasOutputViewer();
            lookedAt_ = now;
            hasLooked_ = true;
        }
        return areThere_;
    }

private:
    static constexpr DWORD kLookAgainAfter = 250;

    static bool HasKernelDebugger() {
        static const auto query =
            FindExport<decltype(NtQuerySystemInformation)>(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation");
        SYSTEM_KERNEL_DEBUGGER_INFORMATION debugger = {};
        return query && NT_SUCCESS(query(SystemKernelDebuggerInformation, &debugger, sizeof debugger, nullptr)) &&
               debugger.KernelDebuggerEnabled && !debugger.KernelDebuggerNotPresent;
    }

    // The buffer that the system's debug output is copied into when no debugger takes it.
    static bool HasOutputViewer() {
        return static_cast<bool>(UniqueHandle(OpenFileMappingW(FILE_MAP_WRITE, FALSE, L"DBWIN_BUFFER")));
    }

    // Threads that look at the same time find the same.
    std::atomic<bool> hasLooked_ = false;
    std::atomic<bool> areThere_ = false;
    std::atomic<DWORD> lookedAt_ = 0;
};

DebugListeners listeners;

}  // namespace

void TraceLine(const char* format, ...) {
    constexpr size_t kFirstSize = 256;
    constexpr size_t kLargestSize = 65536;
    const DWORD error = GetLastError();
    const ScopeExit keepError([error] { SetLastError(error); });
    if (!listeners.AreThere())
        return;
    for (size_t size = kFirstSize; size <= kLargestSize; size *= 2) {
        const auto text = AllocGlobal<char>(size);
        va_list arguments;
        va_start(arguments, format);
        const bool fits = text && SUCCEEDED(StringCchVPrintfA(text.get(), size, format, arguments));
        va_end(arguments);
        if (fits) {
            OutputDebugStringA(text.get());
            break;
        }
    }
}
