#pragma once

#include "printpreviewer/document/preview_document.h"

// A sheet and the grid of cells on it, in sheet units.
struct SheetCells {
    SIZE sheet;
    POINT origin;
    int gap;
    int across;
    SIZE cell;
};

// The page must have a size.
SheetCells LayoutSheetCells(const CPreviewDocument& document, const PreviewPage& page);

// A length in sheet units at a display resolution.
inline LONG ToPixels(LONG length, int resolution) {
    return static_cast<LONG>(static_cast<long long>(length) * resolution / kSheetUnitsPerInch);
}

inline SIZE ToPixels(SIZE size, int resolution) {
    return {ToPixels(size.cx, resolution), ToPixels(size.cy, resolution)};
}

// Where a slot's picture of `page` goes, in pixels from the sheet's corner. Empty at a zoom too small to
// show it.
RECT GetPictureRect(const CPreviewDocument& document, const SheetCells& cells, int slot, const PreviewPage& page,
                    int resolution);
