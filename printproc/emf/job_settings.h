#pragma once

// What the values in the render side's job settings mean to the print processor.

#include "common/contracts/render_blocks.h"

// LayoutKind is the render side's page description language; each has its own needs.
inline constexpr LONG kLayoutKind1 = 1;
inline constexpr LONG kLayoutKind3 = 3;
inline constexpr LONG kLayoutKind4 = 4;
inline constexpr LONG kLayoutKind5 = 5;

// GeometryMode.
inline constexpr LONG kGeometryOfDevice = 1;
inline constexpr LONG kGeometryOfGdi = 2;

// Booklet.
inline constexpr LONG kBoundLeft = 1;
inline constexpr LONG kBoundRight = 2;

inline constexpr LONG kLastNupOrder = 3;
inline constexpr LONG kFullScale = 100;
// Source numbers from here on stand for a medium.
inline constexpr short kFirstMediumSource = 1000;

inline bool WantsDeviceGeometry(const JobSettingsBlock& settings) {
    return settings.DeviceGeometry || settings.GeometryMode == kGeometryOfDevice;
}

inline bool GeometryNeedsPageCount(const JobSettingsBlock& settings) {
    return WantsDeviceGeometry(settings) || settings.GeometryMode == kGeometryOfGdi || settings.CountPagesForGeometry;
}

// A manual two-sided job whose margins the render side minimises.
inline bool IsManualDuplexWithLeastMargins(const JobSettingsBlock& settings) {
    return settings.ManualDuplex && settings.GeometryMode == kGeometryOfDevice && settings.MinimizeMargins == 1;
}

// Pages that are laid out by turning their DEVMODE instead of their cells.
inline bool TurnsSheetForCells(DWORD pagesPerSide) {
    return pagesPerSide == 2 || pagesPerSide == 6;
}

// How often each side is played in a row for the render side's analysis; at least once.
inline DWORD RepetitionsOf(const JobSettingsBlock& settings) {
    if (settings.RepeatMode != 1 || settings.RepeatCount == 0)
        return 1;
    return settings.RepeatCount < 0 ? 2 : settings.RepeatCount;
}
