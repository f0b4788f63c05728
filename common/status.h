#pragma once

#include <windows.h>

// The result of an operation of the plug-in or the presentation module. Failures are not negative:
// compare with kSuccess, never with FAILED().
using EngineStatus = LONG;

inline constexpr EngineStatus kSuccess = 0;
inline constexpr EngineStatus kInsufficientBuffer = ERROR_INSUFFICIENT_BUFFER;
inline constexpr EngineStatus kFailure = 0x10000002;
inline constexpr EngineStatus kNotFound = 0x20000003;
inline constexpr EngineStatus kOidFileNotLoaded = 0x20000009;
inline constexpr EngineStatus kNothingQueued = 0x20000021;

constexpr EngineStatus StatusOf(bool succeeded) {
    return succeeded ? kSuccess : kFailure;
}
