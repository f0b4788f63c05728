#pragma once

#include <windows.h>

// Tells the universal driver that the plug-in's answer to DeviceCapabilities replaces its own.
inline constexpr HRESULT kCapabilityAnswered = 0x0004DC01;
