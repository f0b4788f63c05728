#pragma once

// Where a page lands on its sheet.

#include <windows.h>

#include <optional>

#include "printproc/placement/sheet_metrics.h"

// What the spooler's playback takes for "no rectangle".
inline constexpr RECT kNoRectangle = {-1, -1, -1, -1};

constexpr bool IsNoRectangle(const RECT& area) {
    return area.left == -1 && area.top == -1 && area.right == -1 && area.bottom == -1;
}

enum class RotationKind {
    // A page in a turned cell is turned by 90 degrees.
    Left = 1,
    // The same by 270 degrees.
    Right = 2,
    // The side is printed upside down.
    Half = 3,
    // The page's orientation is not the side's; the second is for a side that is upside down.
    Crosswise = 4,
    CrosswiseHalf = 5,
};

// In device pixels.
struct PageSizes {
    SIZE Printable;
    SIZE Physical;
};

// A spooled page as its own DEVMODE lays it out.
struct PageSizeRecord {
    PageSizes Own;
    PageSizes OtherOrientation;
    short PaperSize;
};

// What the corrections for the automatic duplexer depend on.
struct DuplexerFacts {
    bool IsInUse = false;
    bool HasLargeTopMargin = false;
    // For a document that mixes orientations, that of the side's first cell.
    std::optional<short> FirstCellOrientation = {};
};

struct CellRequest {
    const JobSettingsBlock& Settings;
    const PageGeometryInfo& Geometry;
    DeviceCaps Caps;
    DWORD PagesPerSide;
    // From 0.
    DWORD Cell;
    RotationKind Rotation = RotationKind::Left;
    short PageOrientation = DMORIENT_PORTRAIT;
    bool WithBorder = false;
    bool IsScaling = false;
    // The driver puts several pages on a side itself.
    bool IsDriverNup = false;
    const PageSizeRecord* PageSize = nullptr;
    DuplexerFacts Duplexer = {};
};

struct CellGeometry {
    SheetMetrics Sheet;
    RECT Cell;
    RECT Border = kNoRectangle;
    bool Rotated = false;
    float FitScale = 1;
};

// The rectangles are in device pixels. Nothing for a count without a grid, or a DC without a size.
std::optional<CellGeometry> ComputeNupCell(const CellRequest& request);

// A page enlarged over `grid` by `grid` sheets.
struct PosterGeometry {
    PosterGeometry(const RECT& pageCell, const DeviceCaps& caps, const std::optional<SIZE>& deviceOffset,
                   short orientation, LONG grid);

    // Tiles count along the rows, from 0.
    XFORM TransformOfTile(LONG tile) const;

    RECT Cell;
    // Where the tiles are to be cut.
    RECT Border;
    LONG Grid;
    // From the printable area's corner to the cut.
    SIZE Inset;
};
