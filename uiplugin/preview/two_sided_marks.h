#pragma once

// The marks that show how a sheet is bound and turned.

#include "uiplugin/preview/picture_settings.h"
#include "uiplugin/preview/surface.h"

// Bitmaps of the resource module, named after the arrow and the curled corner.
enum class PageTurnIcon : WORD {
    UpBottomRight = 115,
    UpBottomLeft = 116,
    LeftBottomRight = 117,
    RightBottomLeft = 118,
    LeftTopRight = 120,
};

// For a two-sided sheet.
PageTurnIcon ChoosePageTurnIcon(const PictureSettings& settings, bool rightToLeft);

// A booklet's fold line or the rings of a binding, and the page-turn icon, as far as they apply.
void DrawTwoSidedMarks(Surface& surface, const PictureSettings& settings, const RECT& sheet, int cellGap,
                       HMODULE resources);
