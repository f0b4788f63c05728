#pragma once

#include <windows.h>

// Many system calls fail without a code. A step that failed so is given the cause its caller knows of, so
// that no failing export leaves the spooler with error 0; a code that the failing call set is kept.
inline bool WithCause(bool succeeded, DWORD cause) {
    if (!succeeded && GetLastError() == ERROR_SUCCESS)
        SetLastError(cause);
    return succeeded;
}

// For a job that no call failed, but whose settings or pages cannot be printed.
inline bool RefuseJob() {
    SetLastError(ERROR_INVALID_DATA);
    return false;
}
