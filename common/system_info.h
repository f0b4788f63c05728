#pragma once

// What the driver needs to know of Windows, the user and the program that it runs in.

#include <windows.h>

#include <compare>
#include <string>

#include "common/status.h"

struct WindowsVersion {
    DWORD major;
    DWORD minor;

    auto operator<=>(const WindowsVersion&) const = default;
};

inline constexpr WindowsVersion kWindows2000{5, 0};
inline constexpr WindowsVersion kWindowsXp{5, 1};
inline constexpr WindowsVersion kWindowsVista{6, 0};

WindowsVersion GetWindowsVersion();

// With its closing backslash; empty when there is none.
std::wstring TemporaryFolder();

LANGID GetUiLanguage();
// Whether the language is Arabic or Hebrew.
bool IsRightToLeft(LANGID language);

// No host is restricted.
inline EngineStatus QueryHostRestriction() {
    return kSuccess;
}

// These three report the text's length, and answer kInsufficientBuffer when it does not fit. In the
// spooler, which prints for other programs, the first two succeed and leave the buffer as it is.
EngineStatus GetHostExeName(char* buffer, DWORD size, DWORD* length);
EngineStatus GetHostExePath(char* buffer, DWORD size, DWORD* length);
EngineStatus ExtractFileName(const char* path, char* buffer, DWORD size, DWORD* length);

EngineStatus GetUserNameText(wchar_t* buffer, DWORD size);
