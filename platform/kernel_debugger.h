#pragma once

// What NtQuerySystemInformation tells of the kernel debugger.

#include <windows.h>

#include <winternl.h>

inline constexpr auto SystemKernelDebuggerInformation = static_cast<SYSTEM_INFORMATION_CLASS>(35);

struct SYSTEM_KERNEL_DEBUGGER_INFORMATION {
    BOOLEAN KernelDebuggerEnabled;
    BOOLEAN KernelDebuggerNotPresent;
};
