#pragma once

// The measures of a sheet, from which cells are computed without a DC.

#include <windows.h>

#include "common/contracts/render_blocks.h"

// No paper has this many working units, and the sum of a few such measures still fits a LONG.
inline constexpr LONGLONG kMostUnits = 1 << 29;

// In device pixels.
struct DeviceCaps {
    static DeviceCaps Of(HDC dc);

    SIZE Resolution;
    SIZE Printable;
    SIZE Physical;
    POINT Offset;
};

// In a working unit that is the same on both axes: at unequal resolutions, pixels times `Unit`.
struct SheetMetrics {
    // As GDI reports the sheet. One page per side needs no common unit and stays in pixels.
    static SheetMetrics FromGdi(const DeviceCaps& caps, DWORD pagesPerSide);

    // Takes the printable area from the render side.
    void UseDeviceGeometry(const PageGeometryInfo& geometry);
    SIZE ToUnits(SIZE pixels) const;
    RECT ToPixels(const RECT& area) const {
        return {area.left / Unit.cx, area.top / Unit.cy, area.right / Unit.cx, area.bottom / Unit.cy};
    }

    SIZE Unit;
    // Where pages are computed: the rectangle from the origin that the cells divide, one pixel short of GDI's.
    SIZE Printable;
    SIZE Physical;
    SIZE Offset;
    // Both margins of an axis together.
    SIZE Margins;
    bool IsDeviceGeometry = false;
    // Both are zero unless the geometry is the device's.
    SIZE DeviceOffset = {};
    SIZE Extension = {};
    // What the device prints of the DC, which a page must not leave: GDI's printable area and, in the device's
    // geometry, the part of it that the device reports.
    RECT PrintableArea = {};
};

// Whether the settings ask for the render side's geometry, and it has given one.
bool UsesDeviceGeometry(const JobSettingsBlock& settings, const PageGeometryInfo& geometry);

// Columns by rows. Nothing by nothing for a count that has no grid.
SIZE CellGrid(const SheetMetrics& sheet, DWORD pagesPerSide);
// Whether the cells are wide on a tall sheet, or tall on a wide one.
bool AreCellsTurned(const SheetMetrics& sheet, SIZE grid);

inline LONG WidthOf(const RECT& area) {
    return area.right - area.left;
}

inline LONG HeightOf(const RECT& area) {
    return area.bottom - area.top;
}

inline void Move(RECT& area, LONG right, LONG down) {
    area = {area.left + right, area.top + down, area.right + right, area.bottom + down};
}

// Rounds toward zero. What no coordinate can hold, not-a-number included, becomes 0.
inline LONG Truncate(double value) {
    return value > -MAXLONG && value < MAXLONG ? static_cast<LONG>(value) : 0;
}

// value * numerator / denominator, rounded toward zero.
inline LONG Scale(LONGLONG value, LONGLONG numerator, LONGLONG denominator) {
    return static_cast<LONG>(value * numerator / denominator);
}
