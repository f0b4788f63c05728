#pragma once

// The sheet as it will print, in the middle of its control.

#include "uiplugin/preview/picture_settings.h"
#include "uiplugin/preview/surface.h"

struct SheetLayout {
    RECT sheetRect;
    // What the pages fill: the document's own paper when it is fitted to another, else the sheet.
    RECT pageRect;
    int cellGap;
    // The target paper in percent of the document's. 0 and 100 both mean no scaling.
    int scalePercent;
};

// Rounds up from four tenths.
int SnapToPixel(double length);

// Papers are in 0.1 mm. Those up to 11 x 17 inches are drawn in proportion to one another.
RECT FitSheetRect(const RECT& control, SIZE paper, PageOrientation sheetOrientation);
// The target counts only when the document is fitted to it.
SheetLayout ComputeSheetLayout(const PictureSettings& settings, const RECT& control, SIZE document, SIZE target);

void DrawLayoutPicture(Surface& surface, const PictureSettings& settings, const SheetLayout& layout, HMODULE resources);
