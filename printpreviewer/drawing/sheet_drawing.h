#pragma once

#include <optional>

#include "printpreviewer/document/sheet_cells.h"
#include "printpreviewer/document/sheet_order.h"

// The slots, each large enough for any sheet, in which the sheets lie on the screen. In pixels.
struct SheetGrid {
    static constexpr int kMargin = 8;
    static constexpr int kGap = 8;

    SIZE slot = {};
    int columns = 1;

    // From the first slot. A long job is taller than 32 bits can count.
    long long LeftOf(int position) const { return static_cast<long long>(slot.cx + kGap) * (position % columns); }
    long long TopOf(int position) const { return static_cast<long long>(slot.cy + kGap) * (position / columns); }
};

// One pass over the screen.
struct SheetDrawContext {
    HDC dc;
    RECT client;
    RECT clip;
    int resolution;
    SheetGrid grid;
    // Where the first slot begins.
    POINT origin;
    // From CountDrawableSheets.
    int drawableSheets;
};

// Answers the index of the sheet that shows most of itself, when any is in view.
std::optional<int> DrawSheets(const CPreviewDocument& document, const SheetDrawContext& context);

// Draws the pictures of a sheet that lies at `bounds`, reading only those that can be seen.
void DrawSheetPictures(HDC dc, const CPreviewDocument& document, const ShownSheet& sheet, int position,
                       const SheetCells& cells, const RECT& bounds, int resolution);
