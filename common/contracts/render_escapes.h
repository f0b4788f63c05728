#pragma once

// The print processor's private escapes, and the blocks that it sends to the render side with them.

#include <windows.h>

#include <cstddef>

#include "common/contracts/render_blocks.h"

inline constexpr int ESC_GET_JOB_SETTINGS = 3880;
inline constexpr int ESC_GET_PAGE_GEOMETRY = 3881;
inline constexpr int ESC_SEND_JOB_SUMMARY = 3882;
inline constexpr int ESC_SEND_CELL_TABLE = 3883;
inline constexpr int ESC_BEGIN_WATERMARK = 3884;
inline constexpr int ESC_WATERMARK_FAILED = 3885;
inline constexpr int ESC_GET_PREVIEW_OPTIONS = 3887;

inline constexpr size_t kMostCells = 16;

struct JobSummary {
    LONG RepeatMode;
    BOOL PreviewOn;
    // Set in the print pass that follows a preview.
    BOOL AfterPreview;
    LONG PreviewResolution;
    BOOL SpeedMechActive;
    LONG Copies;
    BOOL JobSummaryWanted;
    BOOL ManualDuplex;
    SHORT FirstPageOrientation;
    SHORT Reserved;
    // Two-sided sheets, covers included, of all copies.
    LONG SheetCount;
    // Set when the sheets of a manual two-sided job are to be turned over.
    BOOL SecondPassFlag;
    BOOL LargeCustomPaper;
    BOOL LastSheetReport[2];
    LONG PageCount;
    LONG JobId;
};

struct CellEntry {
    LONG Page;
    RECT Rectangle;
    SHORT Orientation;
    SHORT Reserved;
};

// The side that is being played.
struct CellTable {
    LONG PrintableWidth;
    LONG PrintableHeight;
    LONG PhysicalWidth;
    LONG PhysicalHeight;
    SHORT BookletWatermarkOrientation;
    SHORT Reserved1;
    DWORD PageCount;
    LONG BookletPages[2];
    float FitScale;
    BOOL Rotated;
    BOOL FirstPlayback;
    BOOL LastSheet;
    LONG Reserved2;
    CellEntry Cells[kMostCells];
};

static_assert(sizeof(JobSummary) == 64 && offsetof(JobSummary, SheetCount) == 36);
static_assert(sizeof(CellTable) == 436 && offsetof(CellTable, FitScale) == 32 && offsetof(CellTable, Cells) == 52);
