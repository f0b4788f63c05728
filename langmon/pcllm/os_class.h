#pragma once

#include <windows.h>

#include <string_view>

enum class OsClass { Win32s, Windows9x, Nt3, Nt4, Windows2000, WindowsXp, Server2003, Windows6, Other };

OsClass GetOsClass();

inline constexpr DWORD kQueryDeviceId = 0x16000C;  // IOCTL_PAR_QUERY_DEVICE_ID

bool IsUsbPort(std::wstring_view portName);
// What asks the port monitor for the device ID on that system.
DWORD GetDeviceIdControlCode(OsClass os, std::wstring_view portName);
